#include "SettingsTestSupport.h"
#include "app/settings/PendingSettings.h"
#include "app/settings/SaveAtExit.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumivane {
namespace {

using test::TestFolder;

ClockWindowSettings AtPlace(int left, int top) {
    ClockWindowSettings settings;
    settings.Left = left;
    settings.Top = top;
    return settings;
}

TEST(PendingSettings, EachOwnerIsWrittenOnceInTheShutdownOrder) {
    TestFolder folder;
    TIniFile file(folder.File("config.ini"));
    PendingSettings pending(file);
    pending.SetWindow(0, "formA", AtPlace(1, 2));
    pending.SetWindow(4, "formE", AtPlace(5, 6));
    pending.SetOptions({7, false, true});
    std::vector<std::string> failures;
    const auto report = [&](const std::string& message) { failures.push_back(message); };

    EXPECT_TRUE(pending.WriteRemaining(report));
    const std::string written = folder.Read("config.ini");
    EXPECT_EQ(written, "[Options_formE]\nColor=clBlack\nSize=72\nName=Tahoma\nFormat=HH:nn:ss\n"
                       "ChangingColors=0\n\n[Position_formE]\nLeft=5\nTop=6\n\n"
                       "[Options_formA]\nColor=clBlack\nSize=72\nName=Tahoma\nFormat=HH:nn:ss\n"
                       "ChangingColors=0\n\n[Position_formA]\nLeft=1\nTop=2\n\n"
                       "[Options]\nHotkey=7\nTray=0\nPopup=1\n");
    // Values that change after the save never reach the file.
    pending.SetWindow(0, "formA", AtPlace(9, 9));
    pending.SetOptions({});
    EXPECT_TRUE(pending.WriteRemaining(report));
    EXPECT_EQ(folder.Read("config.ini"), written);
    EXPECT_TRUE(failures.empty());
}

TEST(PendingSettings, EveryFailedOwnerIsReportedAndTheOthersAreStillWritten) {
    TestFolder folder;
    folder.Write("plainfile", "x");
    TIniFile file(folder.File("plainfile/config.ini"));
    PendingSettings pending(file);
    const char* names[] = {"formA", "formB", "formC", "formD", "formE"};
    for (std::size_t i = 0; i < kClockWindowCount; ++i)
        pending.SetWindow(i, names[i], {});
    pending.SetOptions({});
    std::vector<std::string> failures;
    EXPECT_FALSE(pending.WriteRemaining([&](const std::string& m) { failures.push_back(m); }));
    EXPECT_EQ(failures, std::vector<std::string>(6, "In " + file.FileName() +
                                                        " kann nicht geschrieben werden"));
}

// Runs `body` on pending settings for the file, written at exit(), in a
// child process that then ends through exit(1), as Qt ends the program when
// the X connection breaks. They live on into exit() as the program's do on
// main's stack.
void EndThroughExit(const std::string& fileName, const std::function<void(PendingSettings&)>& body,
                    bool runExitHandlers = true) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static auto* file = new TIniFile(fileName);
        static auto* pending = new PendingSettings(*file);
        [[maybe_unused]] static auto* saveAtExit = new SaveAtExit(*pending);
        body(*pending);
        if (!runExitHandlers)
            ::_exit(1);
        std::exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 1);
}

TEST(SaveAtExit, WritesWhatIsPendingWhenTheProcessEndsThroughExit) {
    TestFolder folder;
    const std::string name = folder.File("config.ini");
    EndThroughExit(name, [](PendingSettings& pending) {
        pending.SetWindow(2, "formC", AtPlace(300, 400));
        pending.SetOptions({});
    });
    const TIniFile written(name);
    EXPECT_EQ(written.ReadInteger("Position_formC", "Left", 0), 300);
    EXPECT_EQ(written.ReadInteger("Position_formC", "Top", 0), 400);
    EXPECT_TRUE(written.ReadBool("Options", "Tray", false));
}

TEST(SaveAtExit, NeverWritesAfterTheNormalSave) {
    TestFolder folder;
    const std::string name = folder.File("config.ini");
    EndThroughExit(name, [](PendingSettings& pending) {
        pending.SetWindow(0, "formA", AtPlace(1, 1));
        pending.WriteRemaining([](const std::string&) {});
        pending.SetWindow(0, "formA", AtPlace(2, 2));
    });
    EXPECT_EQ(TIniFile(name).ReadInteger("Position_formA", "Left", 0), 1);
}
TEST(SaveAtExit, WritesAtOnceWhereTheProcessEndsWithoutExitHandlers) {
    // As Qt's Wayland plugin ends the program: _exit() after a warning.
    TestFolder folder;
    const std::string name = folder.File("config.ini");
    EndThroughExit(
        name,
        [](PendingSettings& pending) {
            pending.SetWindow(1, "formB", AtPlace(30, 40));
            WritePendingSettingsNow();
        },
        false);
    EXPECT_EQ(TIniFile(name).ReadInteger("Position_formB", "Left", 0), 30);
}

TEST(SaveAtExit, TwoWritersAtOnceWriteEveryOwnerOnce) {
    // The program's own save and the one as Qt's Wayland plugin ends it,
    // on two threads: the file holds every owner, each written once.
    for (int round = 0; round < 20; ++round) {
        TestFolder folder;
        TIniFile file(folder.File("config.ini"));
        PendingSettings pending(file);
        const SaveAtExit saveAtExit(pending);
        const char* names[] = {"formA", "formB", "formC", "formD", "formE"};
        for (std::size_t i = 0; i < kClockWindowCount; ++i)
            pending.SetWindow(i, names[i], AtPlace(static_cast<int>(i), 0));
        pending.SetOptions({});
        bool saved = false;
        std::thread other(WritePendingSettingsNow);
        saved = pending.WriteRemaining([](const std::string&) {});
        other.join();
        EXPECT_TRUE(saved);
        const TIniFile written(folder.File("config.ini"));
        for (std::size_t i = 0; i < kClockWindowCount; ++i)
            EXPECT_EQ(written.ReadInteger(std::string("Position_") + names[i], "Left", -1),
                      static_cast<int>(i))
                << names[i] << " in round " << round;
        EXPECT_TRUE(written.ReadBool("Options", "Tray", false)) << round;
    }
}

} // namespace
} // namespace lumivane
