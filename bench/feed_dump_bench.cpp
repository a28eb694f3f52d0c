// lumivane-feed against xmllint --noout on the same dense 50 MB RSS feed (500,000 headlines):
// both as child processes in the same run, one after the other, each measured from outside
// (wall and processor time, peak resident memory by wait4). Both must succeed (exit status 0:
// for lumivane-feed, the feed loaded and its whole dump was written).
//
// The goal for the dump: at most 2.5 times xmllint's time and 2 times its peak memory.
// Counters: feed_s and xmllint_s (wall, mean), time_ratio (wall), cpu_ratio (processor time, the
// steadier figure on a busy machine), feed_MB and xmllint_MB (highest peak), memory_ratio.

#include "feed_child_run.h"
#include "feed_generators.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace lumivane::bench {
namespace {

constexpr std::size_t kFeedBytes = 50 * 1000 * 1000;

const std::string& DenseFeed() {
    static const auto file =
        std::make_unique<TemporaryFile>(GenerateFeed(FeedFormat::Rss2Dense, kFeedBytes));
    return file->Path();
}

ChildRun Succeeded(ChildRun run, const char* what) {
    if (run.status != 0)
        throw std::runtime_error(std::string(what) + " failed with status " +
                                 std::to_string(run.status));
    return run;
}

void BM_DumpVsXmllint(benchmark::State& state) {
    const std::string& path = DenseFeed();
    double feedWall = 0, feedCpu = 0, feedPeak = 0;
    double lintWall = 0, lintCpu = 0, lintPeak = 0;
    for (auto _ : state) {
        const ChildRun lint =
            Succeeded(RunChild({"/usr/bin/xmllint", "--noout", path}, "/dev/null"), "xmllint");
        const ChildRun feed = Succeeded(
            RunChild({LUMIVANE_FEED_TOOL, "--max-mib=64", path}, "/dev/null"), "lumivane-feed");
        lintWall += lint.wallSeconds, lintCpu += lint.cpuSeconds;
        lintPeak = std::max(lintPeak, lint.peakMB);
        feedWall += feed.wallSeconds, feedCpu += feed.cpuSeconds;
        feedPeak = std::max(feedPeak, feed.peakMB);
        state.SetIterationTime(feed.wallSeconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["feed_s"] = feedWall / runs;
    state.counters["xmllint_s"] = lintWall / runs;
    state.counters["time_ratio"] = feedWall / lintWall;
    state.counters["cpu_ratio"] = feedCpu / lintCpu;
    state.counters["feed_MB"] = feedPeak;
    state.counters["xmllint_MB"] = lintPeak;
    state.counters["memory_ratio"] = feedPeak / lintPeak;
}

BENCHMARK(BM_DumpVsXmllint)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace lumivane::bench
