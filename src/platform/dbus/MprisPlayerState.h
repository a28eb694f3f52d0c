#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>

namespace lumivane {

// What the clock needs to know of one media player on the session bus.
struct MprisPlayerState {
    QString Owner; // the unique bus name that sends the player's signals
    QString PlaybackStatus;
    QStringList Artists;
    QString Title;
    quint64 Generation = 0; // tells replies to an earlier owner of the name apart
    bool Answered = false;  // its properties have arrived
};

// Players by bus name; the map's order is the order in which they are asked.
using MprisPlayers = std::map<QString, MprisPlayerState>;

inline const QString MprisNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
inline const QString MprisObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString MprisPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool IsMprisPlayerName(const QString& busName);
// Takes over PlaybackStatus and Metadata (xesam:artist, xesam:title) from a
// property map of the player interface; other properties are ignored.
void ApplyPlayerProperties(MprisPlayerState& player, const QVariantMap& properties);
// The song of the first player that is playing: "Artists - Title", or empty
// when no player plays.
QString NowPlayingTitleOf(const MprisPlayers& players);

} // namespace lumivane
