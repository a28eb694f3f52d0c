#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace lumivane {

// A media player of our own on its own bus connection, as a separate
// program would be: it owns "org.mpris.MediaPlayer2.<name>", answers
// property requests and announces changes like a real player.
class FakeMprisPlayer : public QObject {
    Q_OBJECT

public:
    explicit FakeMprisPlayer(const QString& name);
    ~FakeMprisPlayer() override;

    bool IsOnBus() const { return FOnBus; }
    // Changes the state and announces the new values.
    void Play(const QStringList& artists, const QString& title);
    void SetStatus(const QString& status);
    // Changes the song but only says that the metadata is out of date, as
    // players may do; listeners have to ask.
    void ChangeSongQuietly(const QStringList& artists, const QString& title);

    QString PlaybackStatus() const { return FStatus; }
    QVariantMap Metadata() const;

private:
    void Announce(const QVariantMap& changed, const QStringList& invalidated);

    QString FConnectionName;
    QDBusConnection FConnection;
    bool FOnBus = false;
    QString FStatus = QStringLiteral("Stopped");
    QStringList FArtists;
    QString FTitle;
};

class FakeMprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)

public:
    explicit FakeMprisPlayerAdaptor(FakeMprisPlayer* player)
        : QDBusAbstractAdaptor(player), FPlayer(player) {}

    QString PlaybackStatus() const { return FPlayer->PlaybackStatus(); }
    QVariantMap Metadata() const { return FPlayer->Metadata(); }

private:
    FakeMprisPlayer* FPlayer;
};

} // namespace lumivane
