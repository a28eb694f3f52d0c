/*
 * Checks how an autostart entry comes about: the folder it goes to, its file name, the escaping of
 * the program path and the file that ends up on disk. The AutostartNames cases only compare
 * returned texts, while the AutostartTest cases mostly write real entries below a temporary
 * folder. Two of those need desktop-file-validate on the machine, and one needs gio as well.
 * Environment variables and the working folder belong to the whole process, so a change left
 * behind by one test would reach the tests run after it.
 */
#include "platform/AtomicFile.h"
#include "platform/linux/XdgAutostart.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lumivane {
namespace {

namespace fs = std::filesystem;

// Only the path varies between tests; the other three texts become the Name, Comment and Icon
// lines of the entry.
AutostartEntry EntryFor(const std::string& programPath) {
    return {programPath, "Kestrova - Lumivane", "Verknüpfung zu Kestrova - Lumivane",
            "org.kestrova.Lumivane"};
}

// Every file below the folder, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    // Folders are listed as well as files, so an entry shows up as "autostart" and
    // "autostart/x.desktop".
    for (const auto& item : fs::recursive_directory_iterator(folder))
        files.push_back(fs::relative(item.path(), folder).string());
    // Directory iteration has no fixed order, and the tests compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
}

// Within single quotes the shell takes everything literally except the quote itself. Each quote
// therefore closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string QuotedForShell(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lumivane-autostart-XXXXXX";
        FFolder = mkdtemp(pattern);
    }
    void TearDown() override {
        // Collects errors that nobody looks at, so that a failing cleanup does not throw.
        std::error_code ignored;
        fs::permissions(FFolder, fs::perms::owner_all, ignored);
        fs::remove_all(FFolder, ignored);
    }

    fs::path FFolder;
};

TEST(AutostartNames, FolderFromTheEnvironment) {
    // HOME matters only when XDG_CONFIG_HOME is unset, empty or relative. If neither yields an
    // absolute path the result is empty, and WriteAutostartEntry refuses an empty folder.
    const struct {
        const char* XdgConfigHome;
        const char* Home;
        const char* Expected;
    } cases[] = {
        {"/srv/config", "/home/anna", "/srv/config/autostart"},
        {nullptr, "/home/anna", "/home/anna/.config/autostart"},
        {"", "/home/anna", "/home/anna/.config/autostart"},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {"config", "/home/anna", "/home/anna/.config/autostart"},
        {nullptr, nullptr, ""},
        {"config", "anna", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutostartFolder(c.XdgConfigHome, c.Home), c.Expected)
            << (c.XdgConfigHome ? c.XdgConfigHome : "(unset)");
}

TEST(AutostartNames, FileNameReplacesTheExtension) {
    // Only the last extension goes, so clock.v2.bin keeps its .v2. A path ending in a slash has no
    // file name and gives an empty result.
    const struct {
        const char* ProgramPath;
        const char* Expected;
    } cases[] = {
        {"/usr/bin/kestrova_lumivane", "kestrova_lumivane.desktop"},
        {"/opt/uhr/Lumivane.exe", "Lumivane.desktop"},
        {"/opt/uhr/clock.v2.bin", "clock.v2.desktop"},
        {"/opt/uhr/.uhr", ".uhr.desktop"}, // a leading dot starts no extension
        {"/opt/with space/Uhr", "Uhr.desktop"},
        {"/opt/uhr/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutostartFileName(c.ProgramPath), c.Expected) << c.ProgramPath;
}

TEST(AutostartNames, ExecArgumentQuotingAndEscaping) {
    // Two layers of escaping lie on top of each other. Quoting the argument puts a backslash
    // before a double quote, backslash, dollar or backtick; the rule for strings in desktop files
    // then doubles each backslash. So a"b is written with two backslashes before the quote, and
    // a\b with four. A percent sign is doubled because a single one starts a field code, but it
    // does not call for quotes by itself.
    const struct {
        const char* Path;
        const char* Written;
    } cases[] = {
        {"/usr/bin/kestrova_lumivane", "/usr/bin/kestrova_lumivane"},
        {"/opt/Meine Uhr/uhr", "\"/opt/Meine Uhr/uhr\""},
        {"/opt/a\"b/uhr", "\"/opt/a\\\\\"b/uhr\""},
        {"/opt/a\\b/uhr", "\"/opt/a\\\\\\\\b/uhr\""},
        {"/opt/$HOME/uhr", "\"/opt/\\\\$HOME/uhr\""},
        {"/opt/`x`/uhr", "\"/opt/\\\\`x\\\\`/uhr\""},
        {"/opt/100%/uhr", "/opt/100%%/uhr"},
        {"/opt/100% sicher/uhr", "\"/opt/100%% sicher/uhr\""},
        {"/opt/it's/uhr", "\"/opt/it's/uhr\""},
        {"/opt/a;b&c|d/uhr", "\"/opt/a;b&c|d/uhr\""},
        {"/opt/Zeitmesser äöü/uhr", "\"/opt/Zeitmesser äöü/uhr\""},
        {"/opt/tab\there/uhr", "\"/opt/tab\\there/uhr\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArgument(c.Path), c.Written) << c.Path;
}

TEST(AutostartNames, TextThatNoDesktopFileCanHoldIsRefused) {
    // A byte that is not UTF-8 and a control character such as the bell make the result empty, so
    // no text is produced at all.
    EXPECT_FALSE(DesktopEntryText(EntryFor("/opt/bad\xff/uhr")));
    EXPECT_FALSE(DesktopEntryText(EntryFor("/opt/bell\a/uhr")));
    EXPECT_EQ(*DesktopEntryText(EntryFor("/opt/uhr/kestrova_lumivane")),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Kestrova - Lumivane\n"
              "Comment=Verknüpfung zu Kestrova - Lumivane\n"
              "Exec=/opt/uhr/kestrova_lumivane\n"
              "Path=/opt/uhr\n"
              "Icon=org.kestrova.Lumivane\n");
}

// The written entry passes the validator and, opened by the desktop's own
// launcher (GLib), starts exactly the program at the awkward path.
TEST_F(AutostartTest, AwkwardProgramPathsStartThatProgram) {
    const std::string folders[] = {
        "plain",     "Meine Uhr",  "a\"b'c",   "back\\slash", "$HOME and `date`", "semi;colon&",
        "tab\there", "Zeit äöü ß", " leading", "new\nline",   "star*?#<>~|",
    };
    const fs::path marker = FFolder / "started";
    for (const std::string& name : folders) {
        SCOPED_TRACE(name);
        const fs::path program = FFolder / "programs" / name / "uhr";
        fs::create_directories(program.parent_path());
        // The script stores $0, the path it was started by, and printf adds no line break.
        // Comparing the marker with the program path thus shows that every character survived the
        // quoting.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$0\" > " << QuotedForShell(marker)
                               << "\n";
        fs::permissions(program, fs::perms::owner_all);
        const fs::path xdg = FFolder / "xdg";
        ASSERT_TRUE(WriteAutostartEntry((xdg / "autostart").string(), EntryFor(program)));
        const fs::path entry = xdg / "autostart" / "uhr.desktop";

        const std::string validate = "desktop-file-validate " + QuotedForShell(entry) + " 2>&1";
        ASSERT_EQ(std::system(validate.c_str()), 0) << *ReadWholeFile(entry);

        // A marker left by the previous round would otherwise end the wait below before this
        // program has run.
        fs::remove(marker);
        // Without a display and a session bus the launch does not depend on a running desktop.
        const std::string launch =
            "env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: gio launch " + QuotedForShell(entry);
        ASSERT_EQ(std::system(launch.c_str()), 0) << *ReadWholeFile(entry);
        // The launcher may return before the script has run, so wait up to 500 times 10 ms, about
        // five seconds. An empty marker counts as not there yet, because the shell creates the
        // file before printf fills it.
        for (int i = 0; i < 500 && ReadWholeFile(marker).value_or("").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(ReadWholeFile(marker).value_or(""), program.string());
    }
}

TEST_F(AutostartTest, PercentSignsPassTheValidator) {
    // GLib's launcher looks the program up before it expands %%, so it
    // cannot start such a path; the entry is still the valid one.
    const fs::path program = FFolder / "100% Uhr" / "uhr";
    ASSERT_TRUE(WriteAutostartEntry((FFolder / "autostart").string(), EntryFor(program)));
    const fs::path entry = FFolder / "autostart" / "uhr.desktop";
    // The blank in the folder name brings the quotes, the percent sign is doubled within them.
    EXPECT_NE(ReadWholeFile(entry)->find("Exec=\"" + FFolder.string() + "/100%% Uhr/uhr\"\n"),
              std::string::npos);
    EXPECT_EQ(std::system(("desktop-file-validate " + QuotedForShell(entry)).c_str()), 0);
}

TEST_F(AutostartTest, CreatesTheFolderAndReplacesAnEarlierEntry) {
    const fs::path folder = FFolder / "config" / "autostart";
    ASSERT_TRUE(WriteAutostartEntry(folder.string(), EntryFor("/opt/old/kestrova_lumivane")));
    // The folder made by the write is open to its owner alone, mode 0700.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(WriteAutostartEntry(folder.string(), EntryFor("/opt/new/kestrova_lumivane")));
    // Both programs have the same file name, so the second entry takes the place of the first. The
    // exact list also shows that no temporary file stays behind.
    EXPECT_EQ(FilesBelow(FFolder / "config"),
              (std::vector<std::string>{"autostart", "autostart/kestrova_lumivane.desktop"}));
    EXPECT_NE(ReadWholeFile(folder / "kestrova_lumivane.desktop")->find("Path=/opt/new\n"),
              std::string::npos);
}

TEST_F(AutostartTest, UsesXdgConfigHome) {
    const fs::path config = FFolder / "config";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", config.c_str(), 1), 0);
    EXPECT_TRUE(AddToAutostart(EntryFor("/opt/uhr/kestrova_lumivane")));
    // Left set, the variable would point later tests at a folder that TearDown has removed.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(fs::exists(config / "autostart" / "kestrova_lumivane.desktop"));
}

// Where the folder cannot be made or written, nothing is written anywhere:
// not beside it, not in the working folder.
TEST_F(AutostartTest, AFolderThatCannotBeWrittenIsAFailure) {
    const fs::path work = FFolder / "work";
    fs::create_directories(work);
    const fs::path previous = fs::current_path();
    // Working in an empty folder makes a stray file written to a relative path show up in the
    // final list.
    fs::current_path(work);

    // A regular file can neither serve as the folder nor have one created below it, and this holds
    // for root too.
    std::ofstream(FFolder / "blocker") << "a file where the folder should be";
    EXPECT_FALSE(WriteAutostartEntry((FFolder / "blocker").string(), EntryFor("/opt/uhr/x")));
    EXPECT_FALSE(
        WriteAutostartEntry((FFolder / "blocker" / "autostart").string(), EntryFor("/opt/x")));
    EXPECT_FALSE(WriteAutostartEntry("", EntryFor("/opt/uhr/x")));
    // Copied into a string, because the pointer from getenv need not stay valid once setenv
    // changes the variable.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_EQ(setenv("HOME", "relative", 1), 0);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(AddToAutostart(EntryFor("/opt/uhr/x")));
    setenv("HOME", home.c_str(), 1);
    // Must come before TearDown, which deletes the folder the process is standing in.
    fs::current_path(previous);
    EXPECT_EQ(FilesBelow(FFolder), (std::vector<std::string>{"blocker", "work"}));
}

// A read-only folder: for root only a read-only mount keeps it from being
// written, so the write runs in a child with a mount namespace of its own.
TEST_F(AutostartTest, AReadOnlyFolderIsAFailure) {
    const fs::path folder = FFolder / "autostart";
    fs::create_directories(folder);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root is not held back by permission bits, so it needs a read-only mount. The steps
        // depend on their order: get a mount namespace, make it private so that nothing spreads to
        // the parent, bind the folder onto itself so that it is a mount of its own, then remount
        // that one read-only.
        if (geteuid() == 0) {
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) != 0)
                _exit(77);
        } else {
            chmod(folder.c_str(), 0500);
        }
        // The exit code is turned round: 0 means the write was refused as expected, 1 that it
        // claimed success. _exit keeps the child from running the exit handlers it inherited from
        // the test program.
        _exit(WriteAutostartEntry(folder.string(), EntryFor("/opt/uhr/x")) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 is the child's sign that a mount step was not permitted, which says nothing about the
    // write.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    // The child's mount is not visible here, so this looks at the real folder and finds it still
    // empty.
    EXPECT_EQ(FilesBelow(FFolder), (std::vector<std::string>{"autostart"}));
}

} // namespace
} // namespace lumivane
