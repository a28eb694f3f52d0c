// Feed loading: the full load (XML parse with the loader's guards, detection, model) next to a
// bare libxml2 parse of the same bytes with the same options, on generated RSS feeds of 1, 10 and
// 50 MB, dense (headline lists, 100,000 items per 10 MB) and sparse (articles, about 1 KB an
// item), and two 10 MB Atom feeds (text and escaped HTML; XHTML markup).
//
// Each iteration runs both as child processes of this program on the same file, one after the
// other, so all memory is counted and both sides pay the same start and read costs.
// Counters: bare_ms and load_ms are the processor time of the parse or load alone (measured in
// the child, averaged); load_vs_bare is the sum of load times over the sum of bare times of the
// same runs; bare_peak_MB and load_peak_MB the peak resident memory of the whole child (which
// includes the 1, 10 or 50 MB it read); items what the load made.

#include "feed/PieceReader.h"
#include "feed/SimpleFeed.h"
#include "feed_child_run.h"
#include "feed_generators.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <libxml/parser.h>
#include <map>
#include <memory>
#include <sstream>

namespace lumivane::bench {
namespace {

constexpr std::size_t kMB = 1000 * 1000;
// The options the feed loader parses with (it drops the blanks between elements outside XHTML
// itself, as NOBLANKS does), so that the difference is the loader's own work.
constexpr int kLoaderOptions = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOBLANKS |
                               XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The child: reads the file, does the work, prints its processor time and the item count, and
// leaves without taking anything apart.
int RunChildWork(const std::string& work, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    const double started = ProcessCpuSeconds();
    int items = 0;
    if (work == "bare") {
        PieceReader reader{bytes};
        xmlDoc* doc =
            xmlReadIO(&PieceReader::Read, nullptr, &reader, nullptr, nullptr, kLoaderOptions);
        if (!doc)
            return 1;
    } else {
        auto* feed = new TSimpleFeed; // left to the end of the process, as the bare document
        feed->LoadFromStream(bytes);
        items = feed->Items().Count();
    }
    std::printf("%.6f %d\n", ProcessCpuSeconds() - started, items);
    std::fflush(stdout);
    std::_Exit(0);
}

const std::string& FeedFile(FeedFormat format, std::size_t megabytes) {
    static std::map<std::pair<FeedFormat, std::size_t>, std::unique_ptr<TemporaryFile>> files;
    auto& file = files[{format, megabytes}];
    if (!file)
        file = std::make_unique<TemporaryFile>(GenerateFeed(format, megabytes * kMB));
    return file->Path();
}

struct Measured {
    double cpuSeconds = 0;
    int items = 0;
    double peakMB = 0;
};

Measured Measure(const std::string& work, const std::string& path) {
    const ChildRun run = RunChild({"/proc/self/exe", "--child", work, path});
    Measured measured;
    if (run.status != 0 ||
        std::sscanf(run.out.c_str(), "%lf %d", &measured.cpuSeconds, &measured.items) != 2)
        throw std::runtime_error(work + " failed on " + path);
    measured.peakMB = run.peakMB;
    return measured;
}

void BM_LoadVsBare(benchmark::State& state, FeedFormat format, std::size_t megabytes) {
    const std::string& path = FeedFile(format, megabytes);
    double bareSeconds = 0;
    double loadSeconds = 0;
    double barePeak = 0;
    double loadPeak = 0;
    int items = 0;
    for (auto _ : state) {
        const Measured bare = Measure("bare", path);
        const Measured load = Measure("load", path);
        bareSeconds += bare.cpuSeconds;
        loadSeconds += load.cpuSeconds;
        barePeak = std::max(barePeak, bare.peakMB);
        loadPeak = std::max(loadPeak, load.peakMB);
        items = load.items;
        state.SetIterationTime(load.cpuSeconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareSeconds / runs * 1000;
    state.counters["load_ms"] = loadSeconds / runs * 1000;
    state.counters["load_vs_bare"] = loadSeconds / bareSeconds;
    state.counters["bare_peak_MB"] = barePeak;
    state.counters["load_peak_MB"] = loadPeak;
    state.counters["items"] = items;
}

#define LUMIVANE_FEED_BENCH(name, format, megabytes)                                               \
    BENCHMARK_CAPTURE(BM_LoadVsBare, name, format, megabytes)                                      \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

LUMIVANE_FEED_BENCH(dense_1MB, FeedFormat::Rss2Dense, 1);
LUMIVANE_FEED_BENCH(dense_10MB, FeedFormat::Rss2Dense, 10);
LUMIVANE_FEED_BENCH(dense_50MB, FeedFormat::Rss2Dense, 50)->Iterations(3);
LUMIVANE_FEED_BENCH(sparse_1MB, FeedFormat::Rss2, 1);
LUMIVANE_FEED_BENCH(sparse_10MB, FeedFormat::Rss2, 10);
LUMIVANE_FEED_BENCH(sparse_50MB, FeedFormat::Rss2, 50)->Iterations(3);
LUMIVANE_FEED_BENCH(atom_10MB, FeedFormat::Atom, 10);
LUMIVANE_FEED_BENCH(atom_xhtml_10MB, FeedFormat::AtomXhtml, 10);

} // namespace
} // namespace lumivane::bench

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return lumivane::bench::RunChildWork(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
