// Runs on a private session bus (dbus-run-session) with players of our own
// and a real one (mpv with its MPRIS plugin).

#include "FakeMprisPlayer.h"
#include "platform/dbus/MprisWatcher.h"
#include "platform/dbus/SessionBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

// Runs the event loop while waiting, since bus signals and replies arrive through it and the fake
// players answer from this same thread. The condition is checked before the deadline, so one that
// already holds succeeds at once.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Waits for the watcher to show `title` and reports what it showed instead.
::testing::AssertionResult Shows(const MprisWatcher& watcher, const QString& title) {
    // Waiting for the title lets other titles show for a moment in between, as long as the
    // expected one comes in time.
    if (WaitFor([&] { return watcher.CurrentTitle() == title; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << watcher.CurrentTitle().toStdString()
                                         << "\" instead of \"" << title.toStdString() << "\"";
}

TEST(MprisWatcher, FollowsThePlayersSignals) {
    MprisWatcher watcher;
    // Started before alpha although its name sorts after it, so alpha's win below cannot come from
    // being the oldest player.
    FakeMprisPlayer zeta(QStringLiteral("zeta"));
    FakeMprisPlayer alpha(QStringLiteral("alpha"));
    ASSERT_TRUE(zeta.IsOnBus() && alpha.IsOnBus());
    // Both players known, neither playing: no song.
    ASSERT_TRUE(WaitFor([&] { return watcher.KnownPlayerCount() == 2; }));
    EXPECT_EQ(watcher.CurrentTitle(), QString());

    zeta.Play({QStringLiteral("Zed")}, QStringLiteral("Z-Song"));
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Zed - Z-Song")));
    // Both play: the first by bus name wins.
    alpha.Play({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("A-Song"));
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Ann, Bob - A-Song")));
    // Zeta has played on all the while, so its song has to come back without any new signal from
    // it.
    alpha.SetStatus(QStringLiteral("Paused"));
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Zed - Z-Song")));
    alpha.Play({}, QStringLiteral("Untitled artist"));
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Untitled artist")));
    // The signal carries no song, so this title can only show after the watcher has asked for the
    // metadata.
    alpha.ChangeSongQuietly({QStringLiteral("Cy")}, QStringLiteral("Asked for"));
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Cy - Asked for")));
    // Both have to stop; with alpha alone stopped, zeta's song would show again.
    alpha.SetStatus(QStringLiteral("Stopped"));
    zeta.SetStatus(QStringLiteral("Stopped"));
    EXPECT_TRUE(Shows(watcher, QString()));
}

TEST(MprisWatcher, PicksUpPlayersAlreadyRunningAndForgetsPlayersThatQuit) {
    auto beta = std::make_unique<FakeMprisPlayer>(QStringLiteral("beta"));
    beta->Play({QStringLiteral("Dee")}, QStringLiteral("Before"));
    // Created after the song was announced, so it cannot have heard the signal and has to ask the
    // players already on the bus.
    MprisWatcher watcher;
    EXPECT_TRUE(Shows(watcher, QStringLiteral("Dee - Before")));
    // Destroying the player drops its bus name without any word that playback stopped, as when a
    // program quits.
    beta.reset();
    EXPECT_TRUE(Shows(watcher, QString()));
}

TEST(MprisWatcher, WithoutABusEverythingIsEmpty) {
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "none");
    ASSERT_FALSE(none.isConnected());
    MprisWatcher watcher(none);
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.CurrentTitle(), QString());
    EXPECT_EQ(MprisWatcher::QueryCurrentTitle(none, 500), QString());
}

TEST(MprisWatcher, NeverStartsASessionBusOfItsOwn) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_FALSE(address.isEmpty());
    // Shows that the function does connect when a bus is there, which gives the failure expected
    // below its meaning.
    EXPECT_TRUE(RunningSessionBus().isConnected());
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray display = qgetenv("DISPLAY");
    // An empty folder also rules out finding a bus by its usual socket in the runtime folder.
    QTemporaryDir emptyRuntimeDir;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", emptyRuntimeDir.path().toLocal8Bit());
    qputenv("DISPLAY", ":4711"); // where libdbus would try to start one
    // Only stored here and checked after the environment is restored, because later tests need the
    // real bus again.
    const bool connected = RunningSessionBus().isConnected();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
    qputenv("DISPLAY", display);
    EXPECT_FALSE(connected);
}

// A short song with its artist and title in the file's tags.
void WriteTaggedWave(const QString& path, const QByteArray& artist, const QByteArray& title) {
    // Lowest byte first, as RIFF files store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
    auto little = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char(value >> (8 * i)));
        return out;
    };
    auto u32 = [&](quint32 value) { return little(value, 4); };
    auto u16 = [&](quint16 value) { return little(value, 2); };
    auto chunk = [&](const char* id, QByteArray body) {
        // Chunks start at even offsets, so an odd body gets a zero byte: Song "One" with its
        // closing zero is 11 bytes and is filled up to 12.
        if (body.size() % 2)
            body.append('\0');
        return QByteArray(id, 4) + u32(body.size()) + body;
    };
    const quint32 rate = 8000;
    // Uncompressed, one channel, 8 bits a sample. A sample is one byte, so the bytes per second
    // equal the sample rate.
    const QByteArray format = u16(1) + u16(1) + u32(rate) + u32(rate) + u16(1) + u16(8);
    const QByteArray tags =
        QByteArray("INFO") + chunk("IART", artist + '\0') + chunk("INAM", title + '\0');
    // As many samples as the rate, which makes one second; 0x80 is the middle of unsigned 8-bit
    // sound, so it is silent.
    const QByteArray body = QByteArray("WAVE") + chunk("fmt ", format) + chunk("LIST", tags) +
                            chunk("data", QByteArray(rate, char(0x80)));
    QFile file(path);
    // A failure here only leaves this function; the calling test goes on without a song.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("RIFF") + u32(body.size()) + body);
}

QDBusMessage PlayerCommand(const QString& player, const char* method) {
    return QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
                                          QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                          QString::fromLatin1(method));
}

TEST(MprisWatcher, FollowsARealPlayer) {
    const QString plugin = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");
    ASSERT_TRUE(QFile::exists(plugin)) << "install mpv and mpv-mpris (scripts/install-deps.sh)";
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.wav"));
    WriteTaggedWave(song, "Ann & Bob", "Song \"One\"");
    const QString expected = QStringLiteral("Ann & Bob - Song \"One\"");

    // This watcher is there before the player and learns of it from the bus, while the one created
    // later has to find it already playing.
    MprisWatcher before;
    QProcess mpv;
    // No user settings are read, the null outputs need neither a sound device nor a display, and
    // the endless loop keeps the one-second song from ending during the test.
    mpv.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--script=") + plugin,
               QStringLiteral("--ao=null"), QStringLiteral("--vo=null"),
               QStringLiteral("--no-terminal"), QStringLiteral("--loop-file=inf"), song});
    ASSERT_TRUE(mpv.waitForStarted()) << "mpv is not installed";
    EXPECT_TRUE(Shows(before, expected));

    MprisWatcher after;
    EXPECT_TRUE(Shows(after, expected));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_EQ(MprisWatcher::QueryCurrentTitle(bus, 2000), expected);

    const QString player = QStringLiteral("org.mpris.MediaPlayer2.mpv");
    // Waits for the player's reply, but the watchers only learn of the pause when their events are
    // processed in Shows.
    bus.call(PlayerCommand(player, "Pause"));
    EXPECT_TRUE(Shows(before, QString()));
    EXPECT_TRUE(Shows(after, QString()));
    // A paused player counts as no song for the one-off query too.
    EXPECT_EQ(MprisWatcher::QueryCurrentTitle(bus, 2000), QString());
    bus.call(PlayerCommand(player, "Play"));
    EXPECT_TRUE(Shows(after, expected));

    // Asks mpv to quit instead of killing it; both watchers must then notice that its bus name is
    // gone.
    mpv.terminate();
    EXPECT_TRUE(mpv.waitForFinished());
    EXPECT_TRUE(Shows(before, QString()));
    EXPECT_TRUE(Shows(after, QString()));
}

} // namespace
} // namespace lumivane

// A main of its own, because the event loop and Qt's D-Bus classes need an application object that
// outlives all the tests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
