#include "ToolRun.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace lumivane {
namespace {

using ::testing::MatchesRegex;

using test::ToolRun;

// Runs lumivane-format with the arguments and `input` on its standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::string& environment = "") {
    const test::ScratchFile in(input);
    return test::RunTool(LUMIVANE_FORMAT_TOOL, arguments, in.Path(), environment);
}

const std::vector<std::string> GermanAt = {"--at", "2024-03-05T14:05:09.007", "--locale", "de"};

std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

TEST(FormatTool, PrintsOneLinePerFormat) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Expected;
    } cases[] = {
        {{"--raw", "HH:nn:ss", "dddd, d. mmmm yyyy", "zzz"},
         "14:05:09\nDienstag, 5. März 2024\n007\n"},
        {{"--at=2024-03-05T23:59:59.5", "--raw", "zzz"}, "500\n"}, // the later --at counts
        // The window receives every "&" doubled and draws it single.
        {{"--raw", "'Tom & Jerry'", "'&x'"}, "Tom && Jerry\n&&x\n"},
        {{"'Tom & Jerry'", "'&x'", "'a&&&b&'"}, "Tom & Jerry\n&x\na&&&b&\n"},
        // Line breaks and tabs in the result are escaped, as is a backslash.
        {{"--raw", "'a'$line_break$'b'", R"('x\ty')", R"('back\\slash')"},
         "a\\r\\nb\nx\\ty\nback\\\\slash\n"},
        // An unknown escape is a backslash and the letter.
        {{"--raw", R"('\q')", R"('end\')"}, "\\\\q\nend\\\\\n"},
        // Blank formats stay as they are.
        {{"--raw", "", "   "}, "\n   \n"},
        // "--" lets a format begin with "-"; after the first format all are formats.
        {{"--raw", "--", "-x-", "--", "--raw"}, "-x-\n--\n--raw\n"},
        // No player on a bus: the song is empty.
        {{"--raw", "[$winamp$]"}, "[]\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(With(GermanAt, c.Arguments));
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Expected) << c.Arguments.back();
    }
}

TEST(FormatTool, ReadsFormatsLineByLineFromStandardInput) {
    const std::string input = "HH\n\n   \n'a\\nb'\n\"x\\ty\\\\\"\r\n$short$2$$HH:nn\n'no newline'";
    const ToolRun run = RunTool(With(GermanAt, {"--raw", "'first'", "-", "'last'"}), input);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "first\n14\n\n   \na\\nb\nx\\ty\\\\\\r\n14\nno newline\nlast\n");
}

TEST(FormatTool, ShowsTheSystemsValues) {
    const ToolRun run =
        RunTool(With(GermanAt, {"--raw", "$uptime$", "$cpu$", "$ram_total$", "$ram_available$"}));
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string uptime, cpu, total, available;
    std::getline(lines, uptime);
    std::getline(lines, cpu);
    lines >> total >> available;
    EXPECT_THAT(uptime, MatchesRegex("([0-9]{2,}:)?[0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_THAT(cpu, MatchesRegex("( [0-9]|[0-9]{2,3}),[0-9]{2}%"));
    EXPECT_GT(std::stoull(total), 16u);
    EXPECT_LE(std::stoull(available), std::stoull(total));
}

TEST(FormatTool, UsesTheSystemLocaleByDefault) {
    // Locales of an encoding other than UTF-8 too, as scripts and cron jobs run with: the tool
    // then prints nothing but its own messages.
    const struct {
        const char* environment;
        const char* weekday;
        char decimalSeparator;
    } cases[] = {
        {"LC_ALL=C", "Tuesday", '.'},
        {"LC_ALL= LANG=", "Tuesday", '.'},
        {"LC_ALL=de_DE", "Dienstag", ','},
        {"LC_ALL= LANG=C LC_TIME=de_DE.UTF-8", "Dienstag", '.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const ToolRun run =
            RunTool({"--at", "2024-03-05T14:05:09", "--raw", "dddd", "$cpu$"}, "", c.environment);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), c.weekday);
        EXPECT_NE(run.Out.find(c.decimalSeparator), std::string::npos) << run.Out;
    }
}

// --at names a moment in the zone, and a countdown's target lies there too.
TEST(FormatTool, ReadsTimeInTheNamedZone) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Expected;
    } cases[] = {
        // New York springs forward at 02:00: from midnight to noon is 11 hours.
        {{"--zone", "America/New_York", "--at", "2026-03-08T00:00:00",
          "$countdown$08.03.2026-12:00:00$$"},
         "11:00:00\n"},
        // The system's zone (TZ below) puts the same target 12 hours away.
        {{"--at", "2026-03-08T00:00:00", "$countdown$08.03.2026-12:00:00$$"}, "12:00:00\n"},
        {{"--zone=Asia/Kathmandu", "--at", "2026-07-01T17:45:00", "hh:nn"}, "17:45\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(With({"--raw", "--locale", "de"}, c.Arguments), "", "TZ=UTC");
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Expected) << c.Arguments.back();
    }
}

// Without --at the tool shows the zone's current time: the same as with the
// process's own zone set to it. Two runs straddle a minute's end now and then;
// a third then agrees with one of them.
TEST(FormatTool, ShowsTheZonesCurrentTime) {
    const std::vector<std::string> format = {"--locale", "de", "yyyy-mm-dd hh:nn"};
    bool agreed = false;
    for (int attempt = 0; attempt < 3 && !agreed; ++attempt) {
        const ToolRun zoned = RunTool(With({"--zone", "Asia/Kathmandu"}, format), "", "TZ=UTC");
        const ToolRun own = RunTool(format, "", "TZ=Asia/Kathmandu");
        ASSERT_EQ(zoned.Status, 0) << zoned.Err;
        agreed = zoned.Out == own.Out;
    }
    EXPECT_TRUE(agreed);
}

TEST(FormatTool, RefusesAnUnknownZone) {
    for (const char* zone : {"Mars/Olympus_Mons", "asia/tokyo", "localtime"}) {
        const ToolRun run = RunTool({"--zone", zone, "hh:nn"});
        EXPECT_EQ(run.Status, 1) << zone;
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(std::string("unknown time zone: ") + zone), std::string::npos)
            << run.Err;
    }
}

TEST(FormatTool, RejectsBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--raw"},
        {"--at", "2024-02-30T00:00:00", "x"},
        {"--at", "2024-03-05 14:05:09", "x"},
        {"--at", "2024-03-05T14:05:09.1234", "x"},
        {"--at", "2024-03-05T24:00:00", "x"},
        {"--at"},
        {"--locale", "fr", "x"},
        {"--zone"},
        {"--bogus", "x"},
        {"-x-"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.Status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("usage: lumivane-format"), std::string::npos) << run.Err;
    }
}

TEST(FormatTool, HelpExplainsTheEscapes) {
    const ToolRun run = RunTool({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find(R"(\x is a backslash followed by x)"), std::string::npos) << run.Out;
}

// Formats come line by line from a pipe or a file; a source without line breaks must not fill
// the memory.
TEST(FormatTool, RefusesALineLongerThanTheLimit) {
    const std::string longest(16384, 'x');
    const struct {
        std::string input;
        const char* error;
        int status;
        std::size_t linesOut;
    } cases[] = {
        {longest + "\nHH", "", 0, 2},
        {"HH\n" + longest + "x\nHH\n",
         "lumivane-format: standard input: line 2 is longer than 16384 bytes\n", 1, 1},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(With(GermanAt, {"--raw", "-"}), c.input);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Err, c.error);
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.Out.begin(), run.Out.end(), '\n')),
                  c.linesOut);
    }
    const ToolRun zeros = test::RunTool(LUMIVANE_FORMAT_TOOL, {"-"}, "/dev/zero");
    EXPECT_EQ(zeros.Status, 1);
    EXPECT_EQ(zeros.Err, "lumivane-format: standard input: line 1 is longer than 16384 bytes\n");
    EXPECT_EQ(zeros.Out, "");
    EXPECT_NE(RunTool({"--help"}).Out.find("16384 bytes"), std::string::npos);
}

} // namespace
} // namespace lumivane
