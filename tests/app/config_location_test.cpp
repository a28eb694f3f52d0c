/*
 * Checks where the settings file is placed and how that choice is made. ProbeConfigEnvironment
 * gathers facts about the program's folder, and ConfigFileNameFor turns such facts into a path, so
 * most cases can be tested with invented folders. The remaining tests use a real folder for the
 * probe and the first write, and search the build directory for the marker that the probe looks
 * for.
 */
#include "SettingsTestSupport.h"
#include "app/settings/ConfigLocation.h"
#include "app/settings/IniFile.h"
#include "common/ProgramIdentity.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <tuple>

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

TEST(ConfigLocation, PortableCopiesKeepTheFileBesideTheProgramEveryOtherInTheUserFolder) {
    const std::string beside = "/opt/clock/config.ini";
    const std::string user = "/xdg/kestrova-lumivane/config.ini";
    // The file goes beside the program only if the folder is writable and also holds a config.ini
    // or the build marker. Either condition alone leads to the user folder, as the row for root
    // shows.
    const struct {
        const char* Case;
        bool FolderWritable;
        bool ConfigBesideProgram;
        bool BuildTree;
        std::string Expected;
    } cases[] = {
        {"installed, or any unwritable folder without a file", false, false, false, user},
        {"installed and run by root", true, false, false, user},
        {"portable folder with a file", true, true, false, beside},
        {"build tree", true, false, true, beside},
        {"build tree after the first run", true, true, true, beside},
        {"unwritable folder with a file", false, true, false, user},
        {"unwritable build tree", false, false, true, user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(ConfigFileNameFor({"/opt/clock", "/xdg", "/home/u", c.FolderWritable,
                                     c.ConfigBesideProgram, c.BuildTree}),
                  c.Expected);
    }
}

TEST(ConfigLocation, UserConfigFolderFollowsXdgConfigHome) {
    // An empty or relative XDG_CONFIG_HOME counts as unset, and .config in the home folder takes
    // its place.
    const struct {
        const char* XdgConfigHome;
        const char* Expected;
    } cases[] = {
        {"/xdg", "/xdg/kestrova-lumivane/config.ini"},
        {"", "/home/u/.config/kestrova-lumivane/config.ini"},
        {"relative/cfg", "/home/u/.config/kestrova-lumivane/config.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigFileNameFor({"/usr/bin", c.XdgConfigHome, "/home/u"}), c.Expected);
}

TEST(ConfigLocation, ProbeReadsTheProgramFolder) {
    TestFolder folder;
    const auto probe = [](const std::string& executableFolder) {
        const ConfigEnvironment e = ProbeConfigEnvironment(executableFolder, "/xdg", "/home/u");
        return std::tuple(e.FolderWritable, e.ConfigBesideProgram, e.BuildTree);
    };
    const std::string path = folder.Path().string();
    // The steps build on one another in the same folder: first nothing, then the marker, then
    // config.ini beside it, so each changes one flag.
    EXPECT_EQ(probe(path), std::tuple(true, false, false));
    folder.Write(kBuildTreeMarkerName, "");
    EXPECT_EQ(probe(path), std::tuple(true, false, true));
    folder.Write("config.ini", "[Options]\n");
    EXPECT_EQ(probe(path), std::tuple(true, true, true));
    // A "folder" below a plain file cannot be written, whoever runs the test.
    EXPECT_EQ(probe(folder.Write("plainfile", "x") + "/bin"), std::tuple(false, false, false));
    EXPECT_EQ(probe(""), std::tuple(false, false, false));
}

TEST(ConfigLocation, FirstWriteCreatesTheUserConfigFolder) {
    TestFolder folder;
    const std::string home = folder.Path().string();
    // The program folder is a plain file and the XDG value is empty, so the path falls to .config
    // under home. Neither that folder nor the one below it exists yet, and the write has to create
    // both.
    TIniFile ini(ConfigFileNameFor({folder.Write("plainfile", "x"), "", home}));
    ini.WriteBool("Options", "Tray", true);
    EXPECT_EQ(folder.Read(".config/kestrova-lumivane/config.ini"), "[Options]\nTray=1\n");
}

// The marker's name is written twice, here and in the build; the built clock
// finds its settings beside itself only while both agree.
TEST(ConfigLocation, TheBuildMarksTheFolderOfTheBuiltClock) {
    // Both lists hold the containing folders, not the files. Several programs may turn up because
    // of installed copies, but only one marker may.
    std::vector<fs::path> programs, markers;
    for (const auto& entry : fs::recursive_directory_iterator(
             LUMIVANE_BINARY_DIR, fs::directory_options::skip_permission_denied)) {
        if (entry.path().filename() == "kestrova_lumivane")
            programs.push_back(entry.path().parent_path());
        if (entry.path().filename() == kBuildTreeMarkerName)
            markers.push_back(entry.path().parent_path());
    }
    // The tests can be built without the clock, and then there is nothing to compare.
    if (programs.empty())
        GTEST_SKIP() << "the clock program is not built";
    // Installed copies (a DESTDIR install, the package's tree) carry no marker.
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(fs::exists(markers[0] / "kestrova_lumivane"));
}

} // namespace
} // namespace lumivane
