#include "SettingsTestSupport.h"
#include "app/settings/IniFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivane {
namespace {

using test::FileSizeLimit;
using test::TestFolder;

struct ReadCase {
    const char* Name;
    std::string Content;
    std::string Expected;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.Name;
}

class IniReadString : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadString, FollowsTheProfileRules) {
    TestFolder folder;
    const TIniFile ini(folder.Write("config.ini", GetParam().Content));
    EXPECT_EQ(ini.ReadString("Sect", "Key", "default"), GetParam().Expected);
}

const std::string kLong(3000, 'x');
const std::string kLongUmlauts = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "\xC3\xA4"; // ä
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadString,
    testing::Values(ReadCase{"plain", "[Sect]\nKey=value\n", "value"},
                    ReadCase{"spacesDropped", "[Sect]\nKey = \t spaced out \t\n", "spaced out"},
                    ReadCase{"namesIgnoreCase", "[sECT]\nkEY=x", "x"},
                    ReadCase{"namesSpaced", "  [ Sect ]  \n  Key  =x", "x"},
                    ReadCase{"crlf", "[Sect]\r\nKey=v\r\n", "v"},
                    ReadCase{"loneCarriageReturnIsABlank", "[Sect]\nKey=a\rb\r\r\n", "a b"},
                    ReadCase{"equalsInValue", "[Sect]\nKey=a=b", "a=b"},
                    ReadCase{"emptyValueIsNoDefault", "[Sect]\nKey=\n", ""},
                    ReadCase{"doubleQuotes", "[Sect]\nKey=\"quoted\"", "quoted"},
                    ReadCase{"singleQuotes", "[Sect]\nKey='Uhr' hh:nn 'Uhr'", "Uhr' hh:nn 'Uhr"},
                    ReadCase{"quotesAfterTrim", "[Sect]\nKey=  ' inner '  ", " inner "},
                    ReadCase{"mixedQuotesKept", "[Sect]\nKey=\"mixed'", "\"mixed'"},
                    ReadCase{"loneQuoteKept", "[Sect]\nKey=\"", "\""},
                    ReadCase{"emptyQuotes", "[Sect]\nKey=''", ""},
                    ReadCase{"capped", "[Sect]\nKey=" + kLong, std::string(2047, 'x')},
                    ReadCase{"cappedQuoted", "[Sect]\nKey=\"" + kLong + "\"",
                             std::string(2047, 'x')},
                    ReadCase{"cappedByCodePoints", "[Sect]\nKey=" + kLongUmlauts,
                             kLongUmlauts.substr(0, 2 * 2047)},
                    ReadCase{"firstKeyWins", "[Sect]\nKey=1\nKEY=2", "1"},
                    ReadCase{"commentsAreNoKeys", "[Sect]\n;Key=a\n#Key=b\n", "default"},
                    ReadCase{"keyOfOtherSection", "[Other]\nKey=1\n[Sect]\nKey2=2", "default"},
                    ReadCase{"keyOutsideSections", "Key=orphan\n[Sect]\n", "default"},
                    ReadCase{"missingSection", "[Other]\nKey=1", "default"},
                    ReadCase{"emptyFile", "", "default"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

TEST(IniFile, MissingFileReadsDefaults) {
    TestFolder folder;
    const TIniFile ini(folder.File("none/config.ini"));
    EXPECT_EQ(ini.ReadString("Sect", "Key", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("Sect", "Key", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Sect", "Key", true));
}

TEST(IniFile, ReadsIntegersAndBooleans) {
    const struct {
        const char* Text;
        int Integer; // default 7
        bool Boolean;
    } cases[] = {
        {"42", 42, true},
        {"-42", -42, true},
        {"+5", 5, true},
        {"0", 0, false},
        {"$0", 0, false},
        {"0x64", 100, true},
        {"0X64", 100, true},
        {"$64", 100, true},
        {"$ff", 255, true},
        {"$000000064", 100, true},
        {"$FFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 7, true},
        {"-2147483649", 7, true},
        {"$100000000", 7, true},
        {"'13'", 13, true},
        {"abc", 7, true},
        {"12abc", 7, true},
        {"1 2", 7, true},
        {"1.5", 7, true},
        {"-", 7, true},
        {"$", 7, true},
        {"0x", 7, true},
        {"-$64", 7, true},
        {"", 7, true},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        const TIniFile ini(folder.Write("config.ini", std::string("[S]\nK=") + c.Text + "\n"));
        EXPECT_EQ(ini.ReadInteger("S", "K", 7), c.Integer) << c.Text;
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.Boolean) << c.Text;
    }
}

const std::string kForeignContent = "; written by hand\n"
                                    "orphan=kept\n"
                                    "\n"
                                    "[Options]\n"
                                    "Extra = keep me\n"
                                    "tray = 0\n"
                                    "; about the window\n"
                                    "\n"
                                    "[Foreign]\n"
                                    "Key=value\n";

TEST(IniFile, WritingKeepsForeignContentInItsPlace) {
    TestFolder folder;
    TIniFile ini(folder.Write("config.ini", kForeignContent));
    ini.WriteInteger("Options", "Hotkey", 5);
    ini.WriteBool("Options", "Tray", true);
    ini.WriteBool("Options", "Popup", false);
    ini.WriteString("Options_formA", "Name", "Tahoma");
    EXPECT_EQ(folder.Read("config.ini"), "; written by hand\n"
                                         "orphan=kept\n"
                                         "\n"
                                         "[Options]\n"
                                         "Extra = keep me\n"
                                         "Tray=1\n"
                                         "Hotkey=5\n"
                                         "Popup=0\n"
                                         "; about the window\n"
                                         "\n"
                                         "[Foreign]\n"
                                         "Key=value\n"
                                         "\n"
                                         "[Options_formA]\n"
                                         "Name=Tahoma\n");
}

TEST(IniFile, KeepsLineEndingsAndByteOrderMark) {
    TestFolder folder;
    TIniFile ini(folder.Write("config.ini", "\xEF\xBB\xBF[Options]\r\nTray=0\r\n"));
    EXPECT_EQ(ini.ReadBool("Options", "Tray", true), false);
    ini.WriteBool("Options", "Popup", true);
    EXPECT_EQ(folder.Read("config.ini"), "\xEF\xBB\xBF[Options]\r\nTray=0\r\nPopup=1\r\n");
}

TEST(IniFile, Windows1252FileIsReadAndRewrittenAsUtf8) {
    TestFolder folder;
    TIniFile ini(folder.Write("config.ini", "; Gr\xF6\xDF"
                                            "e\n[Options_formA]\n"
                                            "Name=Stra\xDF"
                                            "e\nFormat=\x80 HH:nn\n"));
    EXPECT_EQ(ini.ReadString("Options_formA", "Name", ""), "Stra\xC3\x9F"
                                                           "e");
    EXPECT_EQ(ini.ReadString("Options_formA", "Format", ""), "\xE2\x82\xAC HH:nn");
    ini.WriteInteger("Options_formA", "Size", 20);
    EXPECT_EQ(folder.Read("config.ini"), "; Gr\xC3\xB6\xC3\x9F"
                                         "e\n[Options_formA]\n"
                                         "Name=Stra\xC3\x9F"
                                         "e\nFormat=\xE2\x82\xAC HH:nn\n"
                                         "Size=20\n");
}

TEST(IniFile, LineBreaksInAValueCannotStartNewLines) {
    TestFolder folder;
    TIniFile ini(folder.File("config.ini"));
    ini.WriteString("Options_formA", "Format", "HH\n[Options]\r\nTray=0");
    EXPECT_EQ(ini.ReadString("Options_formA", "Format", ""), "HH [Options]  Tray=0");
    EXPECT_TRUE(TIniFile(ini.FileName()).ReadBool("Options", "Tray", true));
}

TEST(IniFile, ValuesReadBackAsWritten) {
    TestFolder folder;
    TIniFile ini(folder.File("config.ini"));
    const struct {
        const char* Value;
        const char* Line;
    } cases[] = {
        {"HH:nn", "A=HH:nn"},         {"'Uhr'", "A=\"'Uhr'\""},
        {"\"Uhr\"", "A=\"\"Uhr\"\""}, {"'Uhr' HH:nn 'x'", "A=\"'Uhr' HH:nn 'x'\""},
        {" HH ", "A=\" HH \""},       {"'x\"", "A='x\""},
    };
    for (const auto& c : cases) {
        ini.WriteString("S", "A", c.Value);
        EXPECT_EQ(ini.ReadString("S", "A", ""), c.Value);
        EXPECT_NE(folder.Read("config.ini").find(std::string(c.Line) + "\n"), std::string::npos)
            << folder.Read("config.ini");
    }
}

TEST(IniFile, UncommittedUpdateWritesNothingAndCommitWritesAllAtOnce) {
    TestFolder folder;
    TIniFile ini(folder.File("config.ini"));
    {
        IniFileUpdate update(ini);
        ini.WriteString("S", "Dropped", "1");
        EXPECT_FALSE(std::filesystem::exists(ini.FileName()));
    }
    {
        IniFileUpdate update(ini);
        ini.WriteString("S", "A", "1");
        ini.WriteString("S", "B", "2");
        EXPECT_FALSE(std::filesystem::exists(ini.FileName()));
        update.Commit();
    }
    EXPECT_EQ(folder.Read("config.ini"), "[S]\nA=1\nB=2\n");
}

TEST(IniFile, UnwritableLocationRaisesTheUserMessage) {
    TestFolder folder;
    folder.Write("plainfile", "x");
    for (const std::string& name :
         {folder.File("plainfile/config.ini"), folder.File("plainfile/sub/config.ini")}) {
        TIniFile ini(name);
        try {
            ini.WriteString("Options", "Tray", "1");
            ADD_FAILURE() << "no error for " << name;
        } catch (const EIniFileException& error) {
            EXPECT_EQ(std::string(error.what()), "In " + name + " kann nicht geschrieben werden");
        }
    }
    EXPECT_EQ(folder.Listing(), "plainfile");
}

TEST(IniFile, SomethingElseInPlaceOfTheFileIsNeitherReadNorReplaced) {
    TestFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.ini");
    ASSERT_EQ(::mkfifo(folder.File("fifo.ini").c_str(), 0644), 0);
    for (const char* name : {"folder.ini", "fifo.ini"}) {
        TIniFile ini(folder.File(name));
        EXPECT_EQ(ini.ReadString("Options", "Tray", "d"), "d") << name;
        EXPECT_THROW(ini.WriteString("Options", "Tray", "1"), EIniFileException) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder.ini"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "fifo.ini"));
    EXPECT_EQ(folder.Listing(), "fifo.ini folder.ini");
}

TEST(IniFile, FullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    TestFolder folder;
    const std::string old = "[Options]\nTray=0\n";
    TIniFile ini(folder.Write("config.ini", old));
    {
        FileSizeLimit limit(old.size() + 4);
        EXPECT_THROW(ini.WriteString("Options_formA", "Format", std::string(100, 'x')),
                     EIniFileException);
    }
    EXPECT_EQ(folder.Read("config.ini"), old);
    EXPECT_EQ(folder.Listing(), "config.ini");
}

TEST(IniFile, FileIsReplacedNotOverwritten) {
    TestFolder folder;
    const std::string old = "[Options]\nTray=0\n";
    TIniFile ini(folder.Write("config.ini", old));
    ::chmod(ini.FileName().c_str(), 0640);
    const int oldFile = ::open(ini.FileName().c_str(), O_RDONLY);
    ASSERT_GE(oldFile, 0);

    ini.WriteString("Options", "Tray", "1");

    // A reader of the old file (or a crash while writing) sees the old
    // content complete: the new text went to a different file.
    std::string seen(64, '\0');
    seen.resize(static_cast<std::size_t>(::pread(oldFile, seen.data(), seen.size(), 0)));
    ::close(oldFile);
    EXPECT_EQ(seen, old);
    EXPECT_EQ(folder.Read("config.ini"), "[Options]\nTray=1\n");
    EXPECT_EQ(std::filesystem::status(ini.FileName()).permissions(),
              static_cast<std::filesystem::perms>(0640));
    EXPECT_EQ(folder.Listing(), "config.ini");
}

TEST(IniFile, NewFileAndFolderAreCreated) {
    TestFolder folder;
    TIniFile ini(folder.File("new/sub/config.ini"));
    ini.WriteInteger("Options", "Hotkey", 0);
    EXPECT_EQ(folder.Read("new/sub/config.ini"), "[Options]\nHotkey=0\n");
    EXPECT_EQ(std::filesystem::status(ini.FileName()).permissions(),
              static_cast<std::filesystem::perms>(0644));
}

TEST(IniFile, WritesThroughASymbolicLink) {
    TestFolder folder;
    std::filesystem::create_directory(folder.Path() / "real");
    folder.Write("real/settings.ini", "[Options]\nTray=0\n");
    std::filesystem::create_symlink("real/settings.ini", folder.Path() / "config.ini");
    TIniFile ini(folder.File("config.ini"));
    ini.WriteBool("Options", "Tray", true);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "config.ini"));
    EXPECT_EQ(folder.Read("real/settings.ini"), "[Options]\nTray=1\n");
    EXPECT_EQ(folder.Listing(), "config.ini real");
}

} // namespace
} // namespace lumivane
