/*
 * Runs the feed tool as a separate process over a table of sources and compares its exit status,
 * the first line it writes to stderr and, on success, the item it prints. Two scratch feeds one
 * byte apart straddle the 1 MiB limit: the exact one is accepted through standard input, the
 * larger one refused by path. The endless /dev/zero shows that the tool itself stops reading at
 * its default limit.
 */
#include "ToolRun.h"

#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

using test::RunTool;
using test::ScratchFile;
using test::ToolRun;

constexpr std::size_t kMiB = 1024 * 1024;

// A well-formed feed of exactly `size` bytes: one item, padded with a comment.
std::string FeedOfSize(std::size_t size) {
    const std::string head = "<rss><channel><title>T</title><link>L</link><description>D"
                             "</description><item><title>Padded</title></item></channel></rss>"
                             "<!--";
    // The 3 is the length of the closing "-->". `size` must be at least head.size() + 3, or the
    // unsigned subtraction wraps round to a huge count.
    return head + std::string(size - head.size() - 3, 'x') + "-->";
}

// What the feed tool reads is bounded, and a source it cannot use is named in one line.
TEST(FeedTool, ReadsAtMostItsLimitAndSaysWhy) {
    const ScratchFile exact(FeedOfSize(kMiB));
    const ScratchFile over(FeedOfSize(kMiB + 1));
    const std::string folder = exact.Folder();
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string error;
    } cases[] = {
        {{"/dev/zero"},
         "/dev/null",
         1,
         "lumivane-feed: cannot read /dev/zero: larger than 16 MiB, the most a feed may hold "
         "(see --max-mib)\n"},
        {{"-"},
         "/dev/zero",
         1,
         "lumivane-feed: cannot read standard input: larger than 16 MiB, the most a feed may hold "
         "(see --max-mib)\n"},
        {{"--max-mib=1", over.Path()},
         "/dev/null",
         1,
         "lumivane-feed: cannot read " + over.Path() +
             ": larger than 1 MiB, the most a feed may hold (see --max-mib)\n"},
        {{"--max-mib=1", "-"}, exact.Path(), 0, ""},
        {{folder},
         "/dev/null",
         1,
         "lumivane-feed: cannot read " + folder + ": it is a directory, not a feed\n"},
        {{"--max-mib=0", "-"},
         "/dev/null",
         2,
         "usage: lumivane-feed [--json] [--max-mib=N] URL-or-FILE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back() + " < " + c.input);
        const ToolRun run = RunTool(LUMIVANE_FEED_TOOL, c.arguments, c.input);
        EXPECT_EQ(run.Status, c.status);
        // The usage text may go on after its first line, so just that line is compared. Without a
        // line break npos + 1 wraps to 0 and the text is empty, as the successful case expects.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), c.error);
        if (c.status == 0) {
            EXPECT_NE(run.Out.find("title: Padded"), std::string::npos) << run.Out;
        } else if (c.status == 1) {
            EXPECT_EQ(run.Out, "");
        }
    }
    EXPECT_NE(RunTool(LUMIVANE_FEED_TOOL, {"--help"}, "/dev/null").Out.find("16 MiB"),
              std::string::npos);
}

} // namespace
} // namespace lumivane
