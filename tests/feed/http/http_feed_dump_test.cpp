#include "LocalFeedServer.h"
#include "SafeText.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumivane {
namespace {

using ::testing::HasSubstr;

TEST(FeedDumpText, JsonStringsAreEscapedAndValidUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
        {std::string("nul\0esc\x1b", 8), R"("nul\u0000esc\u001b")"},
        {"del\x7f c1\xc2\x9b", R"("del\u007f c1\u009b")"},
        {"W\xc3\xb6rld \xe2\x82\xac \xf0\x9f\x95\x90",
         "\"W\xc3\xb6rld \xe2\x82\xac \xf0\x9f\x95\x90\""},
        // Stray, overlong, surrogate and cut-short sequences each become U+FFFD.
        {"a\xff"
         "b",
         "\"a\xef\xbf\xbd"
         "b\""},
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"cut\xe2\x82", "\"cut\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const auto& [text, quoted] : cases) {
        SCOPED_TRACE(quoted);
        EXPECT_EQ(feeddump::JsonQuoted(text), quoted);
    }
}

TEST(FeedDumpText, TerminalTextKeepsLineBreaksAndShowsOtherControls) {
    EXPECT_EQ(feeddump::TerminalSafe("a\tb\nc\x1b[31m\xc2\x9b\xff"),
              "a\tb\nc\\x1B[31m\\u009B\xef\xbf\xbd");
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs a shell command line; the arguments it is built from are the tests' own.
RunResult RunCommand(const std::string& commandLine) {
    char errPath[] = "/tmp/lumivane-feed-test-XXXXXX";
    const int errFd = mkstemp(errPath);
    close(errFd);
    RunResult result;
    FILE* pipe = popen(("(" + commandLine + ") 2>" + errPath).c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        result.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errPath);
    unlink(errPath);
    return result;
}

const std::string kTool = LUMIVANE_BINARY_DIR "/tools/lumivane-feed/lumivane-feed";
const std::string kPython = LUMIVANE_PYTHON;

// Reads the tool's JSON with a real JSON parser and prints the fields the tests look at.
const std::string kJsonProbe =
    " | " + kPython +
    " -c 'import json,sys; d=json.load(sys.stdin); "
    "print(d[\"kind\"], len(d[\"items\"]), d.get(\"error\", {}).get(\"class\"), sep=\"|\"); "
    "[print(i[\"title\"].encode(\"unicode_escape\").decode(), i[\"link\"], i[\"description\"], "
    "bool(i[\"pubDate\"]), sep=\"|\") for i in d[\"items\"]]'";

class FeedDumpToolTest : public ::testing::Test {
protected:
    std::string Url(const std::string& path) const { return "'" + server_.Url(path) + "'"; }
    test::LocalFeedServer server_;
};

TEST_F(FeedDumpToolTest, PrintsTheModelAndFailsWithTheLoadsError) {
    struct Case {
        std::string arguments;
        int status;
        std::string stdoutPart;
        std::string stderrText;
    };
    const Case cases[] = {
        {Url("/feed?item=First&item=Second"), 0, "  #2:\n    title: Second\n", ""},
        {"--json " + Url("/feed?item=First") + kJsonProbe, 0,
         "xtRSS|1|None\nFirst|http://example.invalid/0|Item 0|True\n", ""},
        {Url("/status/500?item=Broken"), 1, "    title: Broken\n",
         "EIdHTTPProtocolException: HTTP/1.1 500 Internal Server Error\n"},
        {"--json " + Url("/status/500?item=Broken") + kJsonProbe, 0,
         "xtRSS|1|EIdHTTPProtocolException\nBroken|", ""},
        {"--json " + Url("/status/404") + kJsonProbe, 0, "xtRSS|0|EIdHTTPProtocolException\n", ""},
        {"/nonexistent/feed.xml", 1, "", "lumivane-feed: cannot read /nonexistent/feed.xml: "},
        {"--json", 2, "", "usage: lumivane-feed [--json] [--max-mib=N] URL-or-FILE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult result = RunCommand(kTool + " " + c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_THAT(result.out, HasSubstr(c.stdoutPart));
        EXPECT_EQ(result.err.substr(0, c.stderrText.size()), c.stderrText);
    }
}

TEST_F(FeedDumpToolTest, JsonOfHostileTextStaysValid) {
    char path[] = "/tmp/lumivane-feed-hostile-XXXXXX";
    const int fd = mkstemp(path);
    const std::string feed = "<rss version=\"2.0\"><channel><title>t</title><link>l</link>"
                             "<description>d</description><item><title>q\"b\\&#x9b;&#x7f;&#x9;"
                             "\xe2\x82\xac</title><link>a\nb</link><description>x</description>"
                             "</item></channel></rss>";
    ASSERT_EQ(write(fd, feed.data(), feed.size()), static_cast<ssize_t>(feed.size()));
    close(fd);
    const RunResult result = RunCommand(kTool + " --json " + path + kJsonProbe);
    unlink(path);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("q\"b\\\\\\x9b\\x7f\\t\\u20ac|a\nb|x|True"));
}

} // namespace
} // namespace lumivane
