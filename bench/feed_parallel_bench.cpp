// Several large feeds loaded at the same time, as the news workers load them: four dense 15 MB
// RSS feeds and one small one, each on a thread of its own with a feed component of its own,
// with the workers' parse budget and without it, next to one large feed alone.
//
// Each iteration runs in a child process of this program, so all its memory is counted.
// Counters: peak_MB is the peak resident memory of the whole child (which includes the bytes of
// the feeds it holds); small_ms how long the small feed took from the start of all loads to its
// headline; wall_ms the whole run. A run fails unless every load gave its headline.

#include "feed/IdHTTP.h"
#include "feed/ParseBudget.h"
#include "feed/SimpleFeed.h"
#include "feed_child_run.h"
#include "feed_generators.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace lumivane::bench {
namespace {

constexpr std::size_t kMB = 1000 * 1000;
constexpr std::size_t kLargeBytes = 15 * kMB;
// As the news workers have it.
constexpr std::size_t kBudgetBytes = TIdHTTP::kDefaultMaxBodySize;
constexpr std::size_t kSmallFeedBytes = kBudgetBytes / 16;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The child: `large` large feeds and one small feed, loaded at once; prints how long the small
// one took.
int RunChildWork(int large, bool budgeted) {
    const std::string largeFeed = GenerateFeed(FeedFormat::Rss2Dense, kLargeBytes);
    const std::string smallFeed = GenerateFeed(FeedFormat::Rss2, 20 * 1000);
    ParseBudget budget(kBudgetBytes, kSmallFeedBytes);
    std::vector<std::thread> loads;
    std::vector<int> items(static_cast<std::size_t>(large) + 1, -1);
    double smallMs = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto load = [&](const std::string& bytes, std::size_t slot) {
        TSimpleFeed feed;
        if (budgeted)
            feed.SetParseBudget(&budget);
        feed.LoadFromStream(bytes);
        items[slot] = feed.Items().Count();
        if (slot == 0)
            smallMs = MillisecondsSince(start);
    };
    for (int i = 1; i <= large; ++i)
        loads.emplace_back(load, std::cref(largeFeed), static_cast<std::size_t>(i));
    loads.emplace_back(load, std::cref(smallFeed), 0);
    for (std::thread& thread : loads)
        thread.join();
    if (std::any_of(items.begin(), items.end(), [](int count) { return count <= 0; }))
        return 1;
    std::printf("%.3f\n", smallMs);
    return 0;
}

void BM_ParallelLoads(benchmark::State& state, int large, bool budgeted) {
    double peak = 0;
    double smallMs = 0;
    double wallMs = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(
            {"/proc/self/exe", "--child", std::to_string(large), budgeted ? "budget" : "free"});
        if (run.status != 0)
            throw std::runtime_error("a load gave no headline");
        peak = std::max(peak, run.peakMB);
        smallMs += std::stod(run.out);
        wallMs += run.wallSeconds * 1000;
        state.SetIterationTime(run.wallSeconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peak;
    state.counters["small_ms"] = smallMs / runs;
    state.counters["wall_ms"] = wallMs / runs;
}

BENCHMARK_CAPTURE(BM_ParallelLoads, one_large, 1, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ParallelLoads, four_large_unbounded, 4, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ParallelLoads, four_large_with_budget, 4, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace lumivane::bench

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return lumivane::bench::RunChildWork(std::atoi(argv[2]),
                                             std::strcmp(argv[3], "budget") == 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
