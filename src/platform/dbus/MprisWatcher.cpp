/*
 * Tracks media players by bus name and keeps the title of the one that plays. Names reach Track
 * either from the initial list, by way of AskOwner, or straight from NameOwnerChanged. Track
 * starts a fresh record and requests its properties; that answer and later change signals are
 * merged into FPlayers, from which UpdateTitle derives FTitle. QueryCurrentTitle stands apart: it
 * uses none of this state and blocks until it has an answer or its time is up.
 */
#include "platform/dbus/MprisWatcher.h"

#include "platform/dbus/SessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <algorithm>

namespace lumivane {

namespace {

const QString BusService = QStringLiteral("org.freedesktop.DBus");
const QString BusPath = QStringLiteral("/org/freedesktop/DBus");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage ListNamesCall() {
    return QDBusMessage::createMethodCall(BusService, BusPath, BusService,
                                          QStringLiteral("ListNames"));
}

QDBusMessage GetAllCall(const QString& player) {
    QDBusMessage call = QDBusMessage::createMethodCall(player, MprisObjectPath, PropertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << MprisPlayerInterface;
    return call;
}

QDBusMessage GetNameOwnerCall(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(BusService, BusPath, BusService,
                                                       QStringLiteral("GetNameOwner"));
    call << name;
    return call;
}

QStringList PlayerNames(const QStringList& busNames) {
    QStringList players;
    std::copy_if(busNames.begin(), busNames.end(), std::back_inserter(players), IsMprisPlayerName);
    // Gives the same order as the keys of MprisPlayers, so the blocking query and the watcher
    // prefer the same player.
    players.sort();
    return players;
}

} // namespace

MprisWatcher::MprisWatcher(QObject* parent) : MprisWatcher(RunningSessionBus(), parent) {}

MprisWatcher::MprisWatcher(const QDBusConnection& connection, QObject* parent)
    : QObject(parent), FConnection(connection) {
    if (!FConnection.isConnected())
        return;
    // Subscribe first, then list: a player that comes or goes in between is
    // seen by one of the two.
    FConnection.connect(BusService, BusPath, BusService, QStringLiteral("NameOwnerChanged"), this,
                        SLOT(OnNameOwnerChanged(QString, QString, QString)));
    // Every player publishes on the same path; the sender tells them apart.
    FConnection.connect(QString(), MprisObjectPath, PropertiesInterface,
                        QStringLiteral("PropertiesChanged"), this,
                        SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    ListPlayers();
}

void MprisWatcher::ListPlayers() {
    auto* call = new QDBusPendingCallWatcher(FConnection.asyncCall(ListNamesCall()), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &MprisWatcher::OnPlayersListed);
}

void MprisWatcher::OnPlayersListed(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QStringList> reply = *call;
    // Without the list, players already running stay unknown until their name changes owner; new
    // ones are still announced.
    if (reply.isError())
        return;
    // A player announced while the list was under way is already tracked, and tracking it again
    // would discard its record.
    for (const QString& name : PlayerNames(reply.value()))
        if (FPlayers.find(name) == FPlayers.end())
            AskOwner(name);
}

// A listed player's change signals carry the unique name of its connection, which the list does
// not tell, nor, on every Qt version, the sender of its answers. The player is tracked, and its
// properties asked, once the bus has named the owner, so a change before that is in the answer.
void MprisWatcher::AskOwner(const QString& name) {
    auto* call = new QDBusPendingCallWatcher(FConnection.asyncCall(GetNameOwnerCall(name)), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, name](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QString> owner = *finished;
                // Gone again, or already announced by a change of owner.
                if (owner.isError() || FPlayers.find(name) != FPlayers.end())
                    return;
                // No UpdateTitle here: the fresh record has no playback status yet, so it cannot
                // affect the title before its properties arrive.
                Track(name, owner.value());
            });
}

void MprisWatcher::OnNameOwnerChanged(const QString& name, const QString& /*oldOwner*/,
                                      const QString& newOwner) {
    // The bus reports every name, including unique ones such as ":1.42".
    if (!IsMprisPlayerName(name))
        return;
    // An empty new owner means the name was given up.
    if (newOwner.isEmpty())
        FPlayers.erase(name);
    else
        Track(name, newOwner);
    // The player that left or was replaced may have supplied the title, which then passes to the
    // next playing one or becomes empty.
    UpdateTitle();
}

void MprisWatcher::Track(const QString& name, const QString& owner) {
    MprisPlayerState& player = FPlayers[name];
    // The name may have a new owner, so status, song and Answered of the previous one must not
    // carry over.
    player = MprisPlayerState{};
    player.Owner = owner;
    // Numbers are not reused, even when a player leaves and returns under the same name.
    player.Generation = FNextGeneration++;
    RequestProperties(name);
}

void MprisWatcher::RequestProperties(const QString& name) {
    // The name must be tracked already, as at() throws otherwise. The number is captured now to be
    // compared when the answer comes.
    const quint64 generation = FPlayers.at(name).Generation;
    auto* call = new QDBusPendingCallWatcher(FConnection.asyncCall(GetAllCall(name)), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, name, generation](QDBusPendingCallWatcher* finished) {
                OnPropertiesReceived(finished, name, generation);
            });
}

void MprisWatcher::OnPropertiesReceived(QDBusPendingCallWatcher* call, const QString& name,
                                        quint64 generation) {
    call->deleteLater();
    const auto player = FPlayers.find(name);
    // If a player restarts, record 3 is replaced by record 4, and the late answer to request 3 is
    // dropped here instead of filling the new record.
    if (player == FPlayers.end() || player->second.Generation != generation)
        return;
    const QDBusPendingReply<QVariantMap> reply = *call;
    // The record stays tracked, so later change signals can still fill it.
    if (reply.isError())
        return;
    ApplyPlayerProperties(player->second, reply.value());
    player->second.Answered = true;
    UpdateTitle();
}

std::size_t MprisWatcher::KnownPlayerCount() const {
    std::size_t count = 0;
    for (const auto& [name, player] : FPlayers)
        count += player.Answered ? 1 : 0;
    return count;
}

void MprisWatcher::OnPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                       const QStringList& invalidated,
                                       const QDBusMessage& message) {
    // Players announce changes of their other interfaces on the same path with this same signal.
    if (interfaceName != MprisPlayerInterface)
        return;
    // Invalidated properties are named without their new value, so they have to be fetched.
    const bool mustAsk = invalidated.contains(QLatin1String("PlaybackStatus")) ||
                         invalidated.contains(QLatin1String("Metadata"));
    for (auto& [name, player] : FPlayers) {
        // Signals carry the sender's unique name, not the well-known one that keys the map. The
        // loop goes on after a match because one connection may own several player names.
        if (player.Owner != message.service())
            continue;
        ApplyPlayerProperties(player, changed);
        if (mustAsk)
            RequestProperties(name);
    }
    UpdateTitle();
}

void MprisWatcher::UpdateTitle() {
    const QString title = NowPlayingTitleOf(FPlayers);
    if (title == FTitle)
        return;
    // Stored before the signal, so a slot that calls CurrentTitle() gets the new title. A change
    // that leaves the text the same emits nothing.
    FTitle = title;
    emit CurrentTitleChanged(FTitle);
}

QString MprisWatcher::QueryCurrentTitle(const QDBusConnection& connection, int timeoutMs) {
    if (!connection.isConnected())
        return {};
    // One deadline covers all calls: with 500 ms, a name list that took 120 ms leaves 380 ms for
    // the players. The lower bound of 1 matters because -1 would mean a timer that never expires.
    const QDeadlineTimer deadline(std::max(timeoutMs, 1));
    auto call = [&](const QDBusMessage& message) {
        // Kept at 1 or more, since an expired deadline has 0 left and D-Bus reads -1 as its own
        // default timeout.
        const int remaining = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        return connection.call(message, QDBus::Block, remaining);
    };
    const QDBusMessage names = call(ListNamesCall());
    if (names.type() != QDBusMessage::ReplyMessage || names.arguments().isEmpty())
        return {};
    // In the watcher's order, so the first playing player found is the one.
    for (const QString& name : PlayerNames(names.arguments().constFirst().toStringList())) {
        if (deadline.hasExpired())
            break;
        const QDBusMessage reply = call(GetAllCall(name));
        // A player that fails to answer is passed over, but the time it used is gone for the rest.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            continue;
        // A map of one lets the watcher's own parsing and formatting be reused.
        MprisPlayers player{{name, {}}};
        ApplyPlayerProperties(player[name],
                              qdbus_cast<QVariantMap>(reply.arguments().constFirst()));
        // The status is tested rather than the title, so a playing player without a song ends the
        // search, just as it does in the watcher.
        if (player[name].PlaybackStatus == QLatin1String("Playing"))
            return NowPlayingTitleOf(player);
    }
    return {};
}

} // namespace lumivane
