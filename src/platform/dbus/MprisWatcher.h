#pragma once

#include "platform/dbus/MprisPlayerState.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <string>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace lumivane {

// Keeps the song that the media players on the session bus are playing
// (MPRIS). It follows the players' own change signals and asks each new
// player once, all without waiting for an answer, so reading the song never
// blocks: the clock reads it every second.
class MprisWatcher : public QObject {
    Q_OBJECT

public:
    // Watches the running session bus (RunningSessionBus()); without one the
    // song stays empty.
    explicit MprisWatcher(QObject* parent = nullptr);
    explicit MprisWatcher(const QDBusConnection& connection, QObject* parent = nullptr);

    // The first playing player (by bus name) as "Artists - Title"; empty
    // when none plays.
    QString CurrentTitle() const { return FTitle; }
    std::string CurrentTitleUtf8() const { return FTitle.toStdString(); }
    // The players whose properties have arrived.
    std::size_t KnownPlayerCount() const;

    // Asks the players once and waits for the answers, at most `timeoutMs`
    // in all; for programs without an event loop. Empty on any failure.
    static QString QueryCurrentTitle(const QDBusConnection& connection, int timeoutMs);

signals:
    void CurrentTitleChanged(const QString& title);

private slots:
    void OnNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void OnPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                             const QStringList& invalidated, const QDBusMessage& message);

private:
    void ListPlayers();
    void OnPlayersListed(QDBusPendingCallWatcher* call);
    void AskOwner(const QString& name);
    void Track(const QString& name, const QString& owner);
    void RequestProperties(const QString& name);
    void OnPropertiesReceived(QDBusPendingCallWatcher* call, const QString& name,
                              quint64 generation);
    void UpdateTitle();

    QDBusConnection FConnection;
    MprisPlayers FPlayers;
    quint64 FNextGeneration = 1;
    QString FTitle;
};

} // namespace lumivane
