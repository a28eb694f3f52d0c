/*
 * Turns the property maps that media players publish into plain records and picks the song to
 * show. ApplyPlayerProperties merges a full or partial map into a record, and NowPlayingTitleOf
 * formats the first record that plays. The maps come from other programs, so text or lists of an
 * unexpected type become empty instead of being converted.
 */
#include "platform/dbus/MprisPlayerState.h"

#include "platform/dbus/NowPlayingText.h"

#include <QDBusArgument>

namespace lumivane {

namespace {

// Values nested in a D-Bus variant may still be in their wire form.
QVariantMap ToMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value);
    return value.toMap();
}

QStringList ToStringList(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        // Reading a list from a wire value that is no array would fail, so the type is checked
        // first.
        if (argument.currentType() == QDBusArgument::ArrayType)
            return qdbus_cast<QStringList>(argument);
        return {};
    }
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList();
    // An artist sent as a single string counts as a list of one: "Solo" becomes {"Solo"}.
    if (value.metaType().id() == QMetaType::QString)
        return {value.toString()};
    return {};
}

// QVariant::toString() would turn the number 5 into "5"; here anything but a string gives empty
// text.
QString ToText(const QVariant& value) {
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

bool IsMprisPlayerName(const QString& busName) {
    return busName.startsWith(MprisNamePrefix) && busName.size() > MprisNamePrefix.size();
}

void ApplyPlayerProperties(MprisPlayerState& player, const QVariantMap& properties) {
    // A missing key leaves the field as it was, since change signals carry only what changed.
    if (const auto status = properties.find(QStringLiteral("PlaybackStatus"));
        status != properties.end())
        player.PlaybackStatus = ToText(*status);
    if (const auto metadata = properties.find(QStringLiteral("Metadata"));
        metadata != properties.end()) {
        // Metadata replaces the song as a whole: without a title in the new map, the previous
        // title is cleared.
        const QVariantMap fields = ToMap(*metadata);
        player.Artists = ToStringList(fields.value(QStringLiteral("xesam:artist")));
        player.Title = ToText(fields.value(QStringLiteral("xesam:title")));
    }
}

QString NowPlayingTitleOf(const MprisPlayers& players) {
    for (const auto& [name, player] : players) {
        if (player.PlaybackStatus != QLatin1String("Playing"))
            continue;
        std::vector<std::string> artists;
        for (const QString& artist : player.Artists)
            artists.push_back(artist.toStdString());
        // The first playing player decides even if it names no song; the result is then empty and
        // later players are not consulted.
        return QString::fromStdString(NowPlayingTitle(artists, player.Title.toStdString()));
    }
    return {};
}

} // namespace lumivane
