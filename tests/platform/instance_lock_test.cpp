/*
 * Tests the lock that lets one process at a time hold a settings file, and the channel name
 * derived from the same file. Each test gets its own root folder and points XDG_RUNTIME_DIR into
 * it, so locks of a program really running on the machine play no part. TryAcquire reports whether
 * the lock was gained, is held elsewhere or cannot be had because its folder or file is not
 * acceptable.
 */
#include "platform/InstanceLock.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using TResult = InstanceLock::TResult;

// A runtime folder of the test's own in $XDG_RUNTIME_DIR, and a settings
// folder beside it.
class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lumivane-lock-XXXXXX";
        FRoot = ::mkdtemp(pattern);
        fs::create_directories(FRoot / "runtime");
        fs::create_directories(FRoot / "settings");
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied, because the setenv below may invalidate the pointer from getenv. The optional
        // keeps an unset variable apart from an empty one, so TearDown can restore either.
        FOldRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_RUNTIME_DIR", (FRoot / "runtime").c_str(), 1);
    }
    void TearDown() override {
        if (FOldRuntime)
            ::setenv("XDG_RUNTIME_DIR", FOldRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(FRoot);
    }
    std::string Settings() const { return (FRoot / "settings" / "config.ini").string(); }
    // SetUp does not create this folder: either the lock makes it, or a test puts something else
    // in its place first.
    fs::path OwnFolder() const { return FRoot / "runtime" / "kestrova-lumivane"; }

    fs::path FRoot;
    std::optional<std::string> FOldRuntime;
};

TEST_F(InstanceLockTest, OneHolderPerSettingsFileUntilItLetsGo) {
    // On the heap so that the test can end this holder while the others live on.
    auto first = std::make_unique<InstanceLock>(Settings());
    InstanceLock second(Settings());
    InstanceLock otherFile((FRoot / "settings" / "other.ini").string());
    EXPECT_EQ(first->TryAcquire(), TResult::Acquired);
    EXPECT_EQ(second.TryAcquire(), TResult::HeldByAnother);
    EXPECT_EQ(otherFile.TryAcquire(), TResult::Acquired);
    EXPECT_EQ(second.ChannelName(), first->ChannelName());
    EXPECT_NE(otherFile.ChannelName(), first->ChannelName());
    EXPECT_EQ(fs::path(first->ChannelName()).parent_path(), OwnFolder());
    // Exactly 0700: nobody but the owner may enter.
    EXPECT_EQ(fs::status(OwnFolder()).permissions(), fs::perms::owner_all);
    first.reset(); // as when the process ends, however it ends
    EXPECT_EQ(second.TryAcquire(), TResult::Acquired);
}

// SetUp makes only the folders, so the names must come out equal even though config.ini itself
// does not exist.
TEST_F(InstanceLockTest, EverySpellingOfTheFileIsTheSameFile) {
    fs::create_directory_symlink(FRoot / "settings", FRoot / "link");
    InstanceLock plain(Settings());
    for (const fs::path& spelling :
         {FRoot / "link" / "config.ini", FRoot / "settings" / ".." / "settings" / "config.ini"}) {
        InstanceLock other(spelling.string());
        EXPECT_EQ(other.ChannelName(), plain.ChannelName()) << spelling;
    }
}

TEST_F(InstanceLockTest, AFolderOthersCanEnterOrAFifoIsNeverUsed) {
    {
        // Open to everyone: others could put their own socket there.
        fs::create_directory(OwnFolder());
        ::chmod(OwnFolder().c_str(), 0777);
        InstanceLock lock(Settings());
        EXPECT_EQ(lock.TryAcquire(), TResult::Unavailable);
        EXPECT_EQ(lock.ChannelName(), "");
        fs::remove(OwnFolder());
    }
    {
        // A link, even to a private folder of this user's.
        fs::create_directory(FRoot / "elsewhere");
        ::chmod((FRoot / "elsewhere").c_str(), 0700);
        fs::create_directory_symlink(FRoot / "elsewhere", OwnFolder());
        EXPECT_EQ(InstanceLock(Settings()).TryAcquire(), TResult::Unavailable);
        // Removes the link and not the folder it points to, which frees the name for the next
        // block.
        fs::remove(OwnFolder());
    }
    {
        // A FIFO in place of the lock file: opening it must not wait.
        InstanceLock probe(Settings());
        // The block above removed the folder, so asking for the channel name has to create it
        // again or mkfifo would fail. The lock file's name is the channel's with the last six
        // characters replaced by "lock".
        const std::string lockFile =
            probe.ChannelName().substr(0, probe.ChannelName().size() - 6) + "lock";
        ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0);
        // A plain open for reading would block here until some process opened the FIFO for
        // writing.
        EXPECT_EQ(InstanceLock(Settings()).TryAcquire(), TResult::Unavailable);
    }
}

} // namespace
} // namespace lumivane
