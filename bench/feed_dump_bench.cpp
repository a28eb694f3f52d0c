// lumivane-feed against xmllint --noout on the same big feeds: a dense 50 MB RSS feed (500,000
// headlines), a sparse 50 MB one (articles), a 10 MB Atom feed and a 10 MB Atom feed with XHTML
// titles, summaries and contents. Both as child processes in the same run, one after the other,
// each measured from outside (wall and processor time, peak resident memory by wait4). Both must
// succeed (exit status 0: for lumivane-feed, the feed loaded and its whole dump was written), and
// a first, untimed dump must list every item of the feed.
//
// The goal for the dump: at most 2.5 times xmllint's time and 2 times its peak memory on each.
// Counters: feed_s and xmllint_s (wall, mean), time_ratio (wall), cpu_ratio (processor time, the
// steadier figure on a busy machine), feed_MB and xmllint_MB (highest peak), memory_ratio, items.

#include "feed_child_run.h"
#include "feed_generators.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <memory>

namespace lumivane::bench {
namespace {

constexpr std::size_t kMB = 1000 * 1000;

struct BigFeed {
    std::unique_ptr<TemporaryFile> file;
    std::size_t items = 0;
};

const BigFeed& Feed(FeedFormat format, std::size_t megabytes) {
    static std::map<std::pair<FeedFormat, std::size_t>, BigFeed> feeds;
    BigFeed& feed = feeds[{format, megabytes}];
    if (!feed.file)
        feed.file =
            std::make_unique<TemporaryFile>(GenerateFeed(format, megabytes * kMB, &feed.items));
    return feed;
}

ChildRun Succeeded(ChildRun run, const char* what) {
    if (run.status != 0)
        throw std::runtime_error(std::string(what) + " failed with status " +
                                 std::to_string(run.status));
    return run;
}

// The number of the last item in a text dump ("  #N:" at the start of a line).
std::size_t LastItemNumber(const std::string& dumpPath) {
    std::ifstream in(dumpPath, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 1 << 16);
    std::string text(static_cast<std::size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(text.data(), tail);
    const std::size_t at = text.rfind("\n  #");
    return at == std::string::npos ? 0 : std::stoul(text.substr(at + 4));
}

std::vector<std::string> DumpCommand(const std::string& path) {
    return {LUMIVANE_FEED_TOOL, "--max-mib=64", path};
}

void CheckWholeDump(const BigFeed& feed) {
    const TemporaryFile dump("");
    Succeeded(RunChild(DumpCommand(feed.file->Path()), dump.Path()), "lumivane-feed");
    if (const std::size_t listed = LastItemNumber(dump.Path()); listed != feed.items)
        throw std::runtime_error("the dump lists " + std::to_string(listed) + " of " +
                                 std::to_string(feed.items) + " items");
}

void BM_DumpVsXmllint(benchmark::State& state, FeedFormat format, std::size_t megabytes) {
    const BigFeed& feed = Feed(format, megabytes);
    const std::string& path = feed.file->Path();
    CheckWholeDump(feed);
    double feedWall = 0, feedCpu = 0, feedPeak = 0;
    double lintWall = 0, lintCpu = 0, lintPeak = 0;
    for (auto _ : state) {
        const ChildRun lint =
            Succeeded(RunChild({"/usr/bin/xmllint", "--noout", path}, "/dev/null"), "xmllint");
        const ChildRun dump = Succeeded(RunChild(DumpCommand(path), "/dev/null"), "lumivane-feed");
        lintWall += lint.wallSeconds, lintCpu += lint.cpuSeconds;
        lintPeak = std::max(lintPeak, lint.peakMB);
        feedWall += dump.wallSeconds, feedCpu += dump.cpuSeconds;
        feedPeak = std::max(feedPeak, dump.peakMB);
        state.SetIterationTime(dump.wallSeconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["feed_s"] = feedWall / runs;
    state.counters["xmllint_s"] = lintWall / runs;
    state.counters["time_ratio"] = feedWall / lintWall;
    state.counters["cpu_ratio"] = feedCpu / lintCpu;
    state.counters["feed_MB"] = feedPeak;
    state.counters["xmllint_MB"] = lintPeak;
    state.counters["memory_ratio"] = feedPeak / lintPeak;
    state.counters["items"] = static_cast<double>(feed.items);
}

#define LUMIVANE_DUMP_BENCH(name, format, megabytes)                                               \
    BENCHMARK_CAPTURE(BM_DumpVsXmllint, name, format, megabytes)                                   \
        ->Iterations(3)                                                                            \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kSecond)

LUMIVANE_DUMP_BENCH(dense_50MB, FeedFormat::Rss2Dense, 50);
LUMIVANE_DUMP_BENCH(sparse_50MB, FeedFormat::Rss2, 50);
LUMIVANE_DUMP_BENCH(atom_10MB, FeedFormat::Atom, 10);
LUMIVANE_DUMP_BENCH(atom_xhtml_10MB, FeedFormat::AtomXhtml, 10);

} // namespace
} // namespace lumivane::bench
