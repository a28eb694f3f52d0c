#include "SettingsTestSupport.h"
#include "app/settings/ConfigLocation.h"
#include "app/settings/IniFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace lumivane {
namespace {

using test::TTestFolder;

TEST(ConfigLocation, BesideTheProgramWhenItsFolderIsWritable) {
    TTestFolder folder;
    EXPECT_EQ(ConfigFileNameFor({folder.Path().string(), "/xdg", "/home/u"}),
              folder.File("config.ini"));
}

TEST(ConfigLocation, UserConfigFolderForASystemWideInstall) {
    TTestFolder folder;
    // A "folder" below a plain file cannot be written, whoever runs the test.
    const std::string unwritable = folder.Write("plainfile", "x") + "/bin";
    const struct {
        const char* XdgConfigHome;
        const char* Expected;
    } cases[] = {
        {"/xdg", "/xdg/kestrova-lumivane/config.ini"},
        {"", "/home/u/.config/kestrova-lumivane/config.ini"},
        {"relative/cfg", "/home/u/.config/kestrova-lumivane/config.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigFileNameFor({unwritable, c.XdgConfigHome, "/home/u"}), c.Expected);
}

TEST(ConfigLocation, FirstWriteCreatesTheUserConfigFolder) {
    TTestFolder folder;
    const std::string home = folder.Path().string();
    TIniFile ini(ConfigFileNameFor({folder.Write("plainfile", "x"), "", home}));
    ini.WriteBool("Options", "Tray", true);
    EXPECT_EQ(folder.Read(".config/kestrova-lumivane/config.ini"), "[Options]\nTray=1\n");
}

TEST(ConfigLocation, ThisProcessUsesTheFolderOfItsProgram) {
    const TConfigEnvironment environment = CurrentConfigEnvironment();
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(environment.ExecutableFolder) / "app_tests"));
    if (::access(environment.ExecutableFolder.c_str(), W_OK) == 0) {
        EXPECT_EQ(ConfigFileName(), environment.ExecutableFolder + "/config.ini");
    }
}

} // namespace
} // namespace lumivane
