/*
 * Runs ReplaceFileContent and RemoveStaleTemporaries against real files in a TestFolder. The first
 * test forks a writer, waits for its signal through a pipe, kills it and then looks at what the
 * target and the folder hold. The other tests lay out files by hand, run the cleanup once and
 * check which entries are left.
 */
#include "SettingsTestSupport.h"
#include "platform/AtomicFile.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumivane {
namespace {

using test::TestFolder;

// A child process replaces the file over and over and is killed at a
// random moment; whatever the moment, the file holds one complete version,
// and once the next start has cleaned up no temporary file is left.
TEST(AtomicFile, KillDuringReplacementLeavesOneCompleteFileAndNothingElse) {
    TestFolder folder;
    const std::string file = folder.File("config.ini");
    // The versions differ in letter and in length, 4 MiB of 'a' against 3 MiB of 'b', so a cut or
    // mixed file equals neither. Their size also stretches each replacement, giving the kill time
    // to land inside one.
    const std::string versions[] = {std::string(4 << 20, 'a'), std::string(3 << 20, 'b')};
    ReplaceFileContent(file, versions[0]);
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (unsigned i = 0;; ++i) {
                ReplaceFileContent(file, versions[i % 2]);
                // Only the first round reports, after a whole replacement has returned; a byte per
                // round would in time fill the pipe and block the child.
                if (i == 0 && ::write(ready[1], "x", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        char byte;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // and fails instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1); // the child is replacing the file now
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        RemoveStaleTemporaries(file);
        ASSERT_EQ(folder.Listing(), "config.ini") << "round " << round;
        const std::string content = folder.Read("config.ini");
        // Comparing inside ASSERT_TRUE keeps megabytes of content out of a failure message.
        ASSERT_TRUE(content == versions[0] || content == versions[1]) << "round " << round;
    }
}

TEST(AtomicFile, StaleTemporariesOfThisFileAndOnlyTheseAreRemoved) {
    TestFolder folder;
    folder.Write("config.ini", "[Options]\n");
    for (const char* name : {".config.ini.a1B2c3", ".config.ini.XXXXXX", ".config.ini.000000"})
        folder.Write(name, "stale");
    const char* kept[] = {
        ".config.ini.lock",    // not six characters of the temporary names
        ".config.ini.a1B2c34", // one too many
        ".config.ini.a1-2c3",  // a character mkostemp does not use
        ".other.ini.a1B2c3",   // another file's
        "config.ini.a1B2c3",   // no leading dot
        "notes.txt",
    };
    for (const char* name : kept)
        folder.Write(name, "keep");
    // Both names fit the pattern, with six allowed characters after the last dot, so only their
    // kind, a directory and a FIFO, keeps them.
    std::filesystem::create_directory(folder.Path() / ".config.ini.Dir123");
    ASSERT_EQ(::mkfifo(folder.File(".config.ini.Fifo12").c_str(), 0600), 0);

    RemoveStaleTemporaries(folder.File("config.ini"));

    EXPECT_EQ(folder.Listing(), ".config.ini.Dir123 .config.ini.Fifo12 .config.ini.a1-2c3 "
                                ".config.ini.a1B2c34 .config.ini.lock .other.ini.a1B2c3 "
                                "config.ini config.ini.a1B2c3 notes.txt");
    EXPECT_EQ(folder.Read("config.ini"), "[Options]\n");
}

TEST(AtomicFile, TemporariesAreLookedForBesideTheTargetOfALink) {
    TestFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    folder.Write("real/settings.ini", "[Options]\n");
    folder.Write("real/.settings.ini.q9W8e7", "stale");
    // Carries the same six characters beside the link itself; a cleanup that did not follow the
    // link would remove this one.
    folder.Write(".config.ini.q9W8e7", "not the target's");
    std::filesystem::create_symlink("real/settings.ini", folder.Path() / "config.ini");

    RemoveStaleTemporaries(folder.File("config.ini"));

    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "real/.settings.ini.q9W8e7"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".config.ini.q9W8e7"));
}

TEST(AtomicFile, MissingFolderIsNoError) {
    TestFolder folder;
    EXPECT_NO_THROW(RemoveStaleTemporaries(folder.File("none/config.ini")));
}

} // namespace
} // namespace lumivane
