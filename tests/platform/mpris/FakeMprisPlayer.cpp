/*
 * Puts a player on the session bus whose state the tests set directly. Play, SetStatus and
 * ChangeSongQuietly store the new state first and then send a PropertiesChanged signal through
 * Announce, so a listener that asks back reads values that match the signal. Property requests
 * reach the same state through the adaptor.
 */
#include "FakeMprisPlayer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

namespace lumivane {

namespace {
const QString PlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
} // namespace

FakeMprisPlayer::FakeMprisPlayer(const QString& name)
    : FConnectionName(QStringLiteral("fake-player-") + name),
      FConnection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, FConnectionName)) {
    // The player owns the adaptor as its parent. It has to exist before registerObject, which
    // exports the adaptors.
    new FakeMprisPlayerAdaptor(this);
    // The object comes before the name, so whoever sees the name appear can already ask for
    // properties.
    FOnBus = FConnection.registerObject(PlayerPath, this, QDBusConnection::ExportAdaptors) &&
             FConnection.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + name);
}

FakeMprisPlayer::~FakeMprisPlayer() {
    FConnection.unregisterObject(PlayerPath);
    // Only gives up Qt's named reference; the connection closes, and the bus name goes, once
    // FConnection is destroyed too.
    QDBusConnection::disconnectFromBus(FConnectionName);
}

QVariantMap FakeMprisPlayer::Metadata() const {
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath("/track/1"))}};
    if (!FArtists.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), FArtists);
    // A null title is left out altogether, while an empty one is still sent.
    if (!FTitle.isNull())
        metadata.insert(QStringLiteral("xesam:title"), FTitle);
    return metadata;
}

void FakeMprisPlayer::Play(const QStringList& artists, const QString& title) {
    FArtists = artists;
    FTitle = title;
    FStatus = QStringLiteral("Playing");
    Announce(
        {{QStringLiteral("PlaybackStatus"), FStatus}, {QStringLiteral("Metadata"), Metadata()}},
        {});
}

void FakeMprisPlayer::SetStatus(const QString& status) {
    FStatus = status;
    Announce({{QStringLiteral("PlaybackStatus"), FStatus}}, {});
}

void FakeMprisPlayer::ChangeSongQuietly(const QStringList& artists, const QString& title) {
    FArtists = artists;
    FTitle = title;
    // Names the property without its new value.
    Announce({}, {QStringLiteral("Metadata")});
}

void FakeMprisPlayer::Announce(const QVariantMap& changed, const QStringList& invalidated) {
    QDBusMessage signal =
        QDBusMessage::createSignal(PlayerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << PlayerInterface << changed << invalidated;
    FConnection.send(signal);
}

} // namespace lumivane
