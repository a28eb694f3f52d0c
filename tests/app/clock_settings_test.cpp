/*
 * Checks how clock windows and program options travel between their settings structs and an INI
 * file in a TestFolder. Reading tests write the text by hand and compare the resulting struct;
 * writing tests compare the text, or read it back through a second TIniFile on the same name. Each
 * window has its own pair of sections, Options_ and Position_ followed by the window's name, while
 * the program options share one section. The last tests make writes fail, through a size limit or
 * an impossible folder, and check the error and what remains.
 */
#include "SettingsTestSupport.h"
#include "app/settings/ClockSettings.h"
#include "common/Utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace lumivane {

// GoogleTest finds this through argument-dependent lookup, which searches lumivane but not the
// unnamed namespace inside it, so it has to stand out here.
void PrintTo(const ClockWindowSettings& s, std::ostream* out) {
    *out << "{cycling " << s.ChangingColors << ", colour " << std::hex << s.Color << std::dec
         << ", " << s.Left << "/" << s.Top << ", " << s.Size << " " << s.Name << ", \"" << s.Format
         << "\", zone \"" << s.TimeZoneName << "\"}";
}

namespace {

using test::FileSizeLimit;
using test::TestFolder;

TEST(ClockSettings, WithoutAFileEverythingDefaults) {
    TestFolder folder;
    const TIniFile ini(folder.File("config.ini"));
    EXPECT_EQ(ReadOptionsSettings(ini), (OptionsSettings{0, true, false}));
    EXPECT_EQ(ReadClockWindowSettings(ini, "formA"), ClockWindowSettings());
    // The line above compares with a default-constructed struct and would follow any change of its
    // defaults; this one pins the colour itself.
    EXPECT_EQ(ClockWindowSettings().Color, clBlack);
}

TEST(ClockSettings, ReadsOptionsAsStored) {
    TestFolder folder;
    // The section name is in lower case although WriteOptionsSettings writes [Options], and the
    // hotkey is in the $ notation for hexadecimal. Tray=0 differs from its default of true, so it
    // shows that the value really came from the file.
    const TIniFile ini(folder.Write("config.ini", "[options]\nTray=0\nPopup=0\nHotkey=$4041\n"));
    const OptionsSettings options = ReadOptionsSettings(ini);
    EXPECT_EQ(options.Hotkey, 0x4041);
    EXPECT_FALSE(options.Tray);
    EXPECT_FALSE(options.Popup);
}

// One row of the table below. Options and Position are pasted between section headers, so each
// must be empty or end with a newline; otherwise the next header would become part of the last
// value.
struct WindowCase {
    const char* Name;
    std::string Options;  // lines of [Options_formB]
    std::string Position; // lines of [Position_formB]
    ClockWindowSettings Expected;
};

// GoogleTest prints the parameter of a test through this operator; without it, it would fall back
// to dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.Name;
}

class ClockWindowRead : public testing::TestWithParam<WindowCase> {};

TEST_P(ClockWindowRead, ReadsTheWindowsOwnSections) {
    TestFolder folder;
    // The formA section comes first as a decoy: a size of 10 or a blue colour in the result would
    // mean that the wrong window's section was read.
    const TIniFile ini(folder.Write("config.ini", "[Options_formA]\nSize=10\nColor=clBlue\n"
                                                  "[Options_formB]\n" +
                                                      GetParam().Options + "[Position_formB]\n" +
                                                      GetParam().Position));
    EXPECT_EQ(ReadClockWindowSettings(ini, "formB"), GetParam().Expected);
}

// The default arguments repeat what a window gets when its keys are absent, so a row names only
// what its own keys change. They must move together with the defaults of ClockWindowSettings.
ClockWindowSettings Expect(TColor color, int size = 72, std::string format = "HH:nn:ss",
                           int left = 200, int top = 200) {
    ClockWindowSettings settings;
    settings.Color = color;
    settings.Size = size;
    settings.Format = std::move(format);
    settings.Left = left;
    settings.Top = top;
    return settings;
}

// Left and Top stay at 1500 and 300 in each monitor row, which shows that a home is kept beside
// the position and does not replace it.
ClockWindowSettings AtHome(std::optional<MonitorHome> home) {
    ClockWindowSettings settings = Expect(clBlack, 72, "HH:nn:ss", 1500, 300);
    settings.Home = std::move(home);
    return settings;
}

ClockWindowSettings Cycling() {
    ClockWindowSettings settings;
    settings.ChangingColors = true;
    settings.Color = clWhite;
    return settings;
}

// RGB puts red in the lowest byte, so RGB(1, 2, 3) is the $00030201 that the row stores.
ClockWindowSettings AllKeys() {
    ClockWindowSettings settings = Expect(RGB(1, 2, 3), 20, "HH:nn", -5, 700);
    settings.Name = "DejaVu Sans";
    return settings;
}

// Unreadable values fall back one key at a time: Size=abc gives 72, and "reddish" gives black
// while Size=30 beside it still counts. Numbers may be hexadecimal in either notation, so 0x64 and
// $64 are both 100, and MonitorTop=$10 is 16. One pair of quotes around a whole value is dropped,
// which is why quotedFormat loses its first and last quote. The row names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockWindowRead,
    testing::Values(
        WindowCase{"allKeys",
                   "ChangingColors=0\nColor=$00030201\nSize=20\nName=DejaVu Sans\nFormat=HH:nn\n",
                   "Left=-5\nTop=700\n", AllKeys()},
        WindowCase{"sizeNotANumber", "Size=abc\n", "", ClockWindowSettings()},
        WindowCase{"hexPositions", "", "Left=0x64\nTop=$64\n",
                   Expect(clBlack, 72, "HH:nn:ss", 100, 100)},
        WindowCase{"colourNameInAnyCase", "Color=clred\n", "", Expect(clRed)},
        WindowCase{"systemColour", "Color=clBtnFace\n", "", Expect(0xFF00000F)},
        WindowCase{"decimalColour", "Color=255\n", "", Expect(clRed)},
        WindowCase{"badColourKeepsTheOtherKeys", "Color=reddish\nSize=30\nFormat=nn\n", "Top=5\n",
                   Expect(clBlack, 30, "nn", 200, 5)},
        WindowCase{"quotedFormat", "Format='Uhr' hh:nn 'Uhr'\n", "",
                   Expect(clBlack, 72, "Uhr' hh:nn 'Uhr")},
        WindowCase{"monitorBesideLeftAndTop", "",
                   "Left=1500\nTop=300\nMonitor=HDMI-A-1\nMonitorLeft=-20\nMonitorTop=$10\n",
                   AtHome(MonitorHome{"HDMI-A-1", -20, 16})},
        WindowCase{"monitorWithoutPlaceIsItsCorner", "", "Left=1500\nTop=300\nMonitor=DP-2\n",
                   AtHome(MonitorHome{"DP-2", 0, 0})},
        WindowCase{"placeWithoutMonitorIsNoHome", "",
                   "Left=1500\nTop=300\nMonitorLeft=5\nMonitorTop=6\n", AtHome(std::nullopt)},
        WindowCase{"cyclingMakesWhite", "ChangingColors=1\nColor=clRed\n", "", Cycling()}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.Name); });

TEST(ClockSettings, WrittenColoursAndValuesReadBackTheSame) {
    const struct {
        TColor Color;
        const char* Written;
    } colours[] = {{clRed, "Color=clRed\n"},
                   {RGB(1, 2, 3), "Color=$00030201\n"},
                   {0xFF00000F, "Color=clBtnFace\n"}};
    // All three rounds share one file, so from the second on the write has to replace the keys of
    // the round before.
    TestFolder folder;
    for (const auto& c : colours) {
        ClockWindowSettings settings;
        settings.Color = c.Color;
        settings.Name = "Noto Sans";
        // Begins and ends with a quote, the very pair that reading strips in the quotedFormat row,
        // so it survives only if the writer makes up for that.
        settings.Format = "'Uhr' HH:nn 'Uhr'";
        settings.Left = -20;
        settings.Home = MonitorHome{"HDMI-A-1", 40, -3};
        TIniFile ini(folder.File("config.ini"));
        WriteClockWindowSettings(ini, "formC", settings);
        EXPECT_NE(folder.Read("config.ini").find(c.Written), std::string::npos) << c.Written;
        // A format quoted from end to end comes back whole.
        EXPECT_EQ(ReadClockWindowSettings(TIniFile(ini.FileName()), "formC"), settings);
    }
}

TEST(ClockSettings, CyclingWindowWritesWhite) {
    TestFolder folder;
    TIniFile ini(folder.Write("config.ini", "[Options_formA]\nChangingColors=1\nColor=clRed\n"));
    // Reading already turns the stored clRed into white because ChangingColors is 1; writing the
    // result back then replaces the red in the file.
    WriteClockWindowSettings(ini, "formA", ReadClockWindowSettings(ini, "formA"));
    EXPECT_EQ(TIniFile(ini.FileName()).ReadString("Options_formA", "Color", ""), "clWhite");
}

TEST(ClockSettings, LongFormatIsReadBackAsItsFirst2047Characters) {
    // One byte per character, then three. The limit counts characters, so the second format keeps
    // 2047 * 3 = 6141 bytes and is not cut inside a character.
    for (const std::string& character : {std::string("x"), std::string("\xE2\x82\xAC")}) {
        TestFolder folder;
        std::string format;
        for (int i = 0; i < 3000; ++i)
            format += character;
        ClockWindowSettings settings;
        settings.Format = format;
        TIniFile ini(folder.File("config.ini"));
        WriteClockWindowSettings(ini, "formA", settings);
        const std::string read = ReadClockWindowSettings(TIniFile(ini.FileName()), "formA").Format;
        EXPECT_EQ(CodePointCount(read), 2047u);
        EXPECT_EQ(read, format.substr(0, 2047 * character.size()));
    }
}

// The zone is kept as the file gives it, known or not, and written only
// where one is set: a file without zones stays without.
TEST(ClockSettings, TimeZoneRoundTrip) {
    const struct {
        const char* Stored;  // the value in the file; null: no key
        const char* Set;     // what the window holds when the program ends
        const char* Written; // null: no key
    } cases[] = {
        {nullptr, "", nullptr},
        {"Asia/Tokyo", "Asia/Tokyo", "Asia/Tokyo"},
        {"Mars/Olympus_Mons", "Mars/Olympus_Mons", "Mars/Olympus_Mons"},
        {nullptr, "America/New_York", "America/New_York"},
        {"", "", ""}, // kept as the file had it
        // Taken back to the system's zone in the dialog.
        {"Asia/Tokyo", "", ""},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        std::string stored = "[Options_formB]\nSize=20\n";
        // A null Stored leaves the key out, while an empty one writes "TimeZone=" with nothing
        // after it. Both read as an empty name but differ in what may be written later.
        if (c.Stored)
            stored += "TimeZone=" + std::string(c.Stored) + "\n";
        TIniFile ini(folder.Write("config.ini", stored));
        ClockWindowSettings settings = ReadClockWindowSettings(ini, "formB");
        EXPECT_EQ(settings.TimeZoneName, c.Stored ? c.Stored : "");
        settings.TimeZoneName = c.Set;
        WriteClockWindowSettings(ini, "formB", settings);
        const std::string text = folder.Read("config.ini");
        // The newlines on both sides make the search match a whole line, so an empty Written
        // demands a bare "TimeZone=". A null one demands that the key appears nowhere.
        if (c.Written)
            EXPECT_NE(text.find("\nTimeZone=" + std::string(c.Written) + "\n"), std::string::npos)
                << text;
        else
            EXPECT_EQ(text.find("TimeZone"), std::string::npos) << text;
        EXPECT_EQ(ReadClockWindowSettings(TIniFile(ini.FileName()), "formB"), settings);
    }
}

// Returns the header lines in file order, so "[A]\nx=1\n[B]\n" gives "[A]" and "[B]". Only lines
// ended by a newline are seen; a last line without one is passed over.
std::vector<std::string> SectionLines(const std::string& text) {
    std::vector<std::string> sections;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text[start] == '[')
            sections.push_back(text.substr(start, end - start));
    return sections;
}

TEST(ClockSettings, ShutdownOrderFillsAFreshFile) {
    TestFolder folder;
    TIniFile ini(folder.File("config.ini"));
    // New sections are appended in the order of writing, so this sequence, with the options last,
    // is the order expected in the file.
    for (const char* name : {"formE", "formD", "formC", "formB", "formA"})
        WriteClockWindowSettings(ini, name, ClockWindowSettings());
    WriteOptionsSettings(ini, OptionsSettings());

    const std::string text = folder.Read("config.ini");
    EXPECT_EQ(SectionLines(text),
              (std::vector<std::string>{"[Options_formE]", "[Position_formE]", "[Options_formD]",
                                        "[Position_formD]", "[Options_formC]", "[Position_formC]",
                                        "[Options_formB]", "[Position_formB]", "[Options_formA]",
                                        "[Position_formA]", "[Options]"}));
    // Unset values leave no trace: there is no TimeZone key and no Monitor key. A blank line
    // follows each section except the last one in the file.
    EXPECT_EQ(text.substr(0, text.find("[Options_formD]")),
              "[Options_formE]\nColor=clBlack\nSize=72\nName=Tahoma\nFormat=HH:nn:ss\n"
              "ChangingColors=0\n\n[Position_formE]\nLeft=200\nTop=200\n\n");
    EXPECT_EQ(text.substr(text.find("[Options]\n")), "[Options]\nHotkey=0\nTray=1\nPopup=0\n");
}

TEST(ClockSettings, FailedOwnerWritesNothingAndTheNextOneTriesAgain) {
    TestFolder folder;
    const std::string old = "[Options_formE]\nSize=10\n";
    TIniFile ini(folder.Write("config.ini", old));
    ClockWindowSettings windowE;
    windowE.Size = 99;
    {
        // The limit is the 24 bytes of the old content, so a longer new version cannot be written
        // in full. It ends with this block, before formD is written.
        FileSizeLimit fullDisk(old.size());
        try {
            WriteClockWindowSettings(ini, "formE", windowE);
            ADD_FAILURE() << "the write did not fail";
        } catch (const EIniFileException& error) {
            EXPECT_EQ(std::string(error.what()),
                      "In " + ini.FileName() + " kann nicht geschrieben werden");
        }
        EXPECT_EQ(folder.Read("config.ini"), old);
    }
    // Uses the same ini object as the failed write. The Size of 99 must not linger in it and reach
    // the file along with formD, hence the check for 10 below.
    WriteClockWindowSettings(ini, "formD", ClockWindowSettings());
    const TIniFile after(ini.FileName());
    EXPECT_EQ(after.ReadInteger("Options_formE", "Size", 0), 10);
    EXPECT_FALSE(after.ReadString("Position_formE", "Left", "").size());
    EXPECT_EQ(after.ReadString("Options_formD", "Format", ""), "HH:nn:ss");
    // The failed attempt must not leave a temporary file behind either.
    EXPECT_EQ(folder.Listing(), "config.ini");
}

TEST(ClockSettings, UnwritableFolderFailsEveryOwner) {
    TestFolder folder;
    // A path below a plain file can be neither opened nor created, even by root, whom permission
    // bits would not stop.
    TIniFile ini(folder.Write("plainfile", "x") + "/config.ini");
    const std::string message = "In " + ini.FileName() + " kann nicht geschrieben werden";
    EXPECT_THROW(
        {
            try {
                WriteClockWindowSettings(ini, "formA", ClockWindowSettings());
            } catch (const EIniFileException& error) {
                EXPECT_EQ(std::string(error.what()), message);
                // Passes the exception on to EXPECT_THROW, which checks the type but cannot look
                // at the message.
                throw;
            }
        },
        EIniFileException);
    EXPECT_THROW(WriteOptionsSettings(ini, OptionsSettings()), EIniFileException);
}

} // namespace
} // namespace lumivane
