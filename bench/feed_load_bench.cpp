// Feed loading throughput: the full load (XML parse, detection, model) next to a bare libxml2
// parse of the same bytes, on generated RSS 2.0 feeds of 1, 10 and 50 MB and a 10 MB Atom feed.
//
// Counters: load_vs_bare is the full load's processor time divided by the bare parse's, both
// measured in the same run on the same bytes; peak_heap_MB is the most heap (C++ and libxml2
// allocations) held at once during one load or parse, above what was held before it.

#include "feed/SimpleFeed.h"
#include "feed_generators.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <libxml/parser.h>
#include <limits>
#include <malloc.h>
#include <map>
#include <new>

namespace {

// Heap accounting, switched on only around the one untimed pass that measures memory.
struct HeapMeter {
    bool on = false;
    long long current = 0;
    long long peak = 0;

    void Start() { on = true, current = 0, peak = 0; }
    long long Stop() { return on = false, peak; }
    void Allocated(void* block) {
        if (on && block) {
            current += static_cast<long long>(malloc_usable_size(block));
            peak = std::max(peak, current);
        }
    }
    void Freeing(void* block) {
        if (on && block) {
            current -= static_cast<long long>(malloc_usable_size(block));
        }
    }
};
HeapMeter meter;

void* CountedMalloc(std::size_t size) {
    void* block = std::malloc(size);
    meter.Allocated(block);
    return block;
}

// Kept out of line: inlined into operator delete, the compiler would pair new with free.
[[gnu::noinline]] void CountedFree(void* block) {
    meter.Freeing(block);
    std::free(block);
}

void* CountedRealloc(void* block, std::size_t size) {
    meter.Freeing(block);
    void* moved = std::realloc(block, size);
    meter.Allocated(moved ? moved : block);
    return moved;
}

char* CountedStrdup(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(CountedMalloc(size));
    if (copy) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

// libxml2 allocates through these from the start. Freed memory stays with the process, so that
// neither side of a comparison pays for page faults that the other side's frees caused.
const bool libxmlCounted = [] {
    xmlMemSetup(CountedFree, CountedMalloc, CountedRealloc, CountedStrdup);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    return true;
}();

} // namespace

void* operator new(std::size_t size) {
    if (void* block = CountedMalloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    CountedFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
    CountedFree(block);
}

namespace lumivane::bench {
namespace {

constexpr std::size_t kMB = 1000 * 1000;

const std::string& Feed(FeedFormat format, std::size_t megabytes) {
    static std::map<std::pair<FeedFormat, std::size_t>, std::string> cache;
    auto& feed = cache[{format, megabytes}];
    if (feed.empty()) {
        feed = GenerateFeed(format, megabytes * kMB);
    }
    return feed;
}

// With the options the feed loader parses with, so that the difference is the loader's own work.
void BareParse(const std::string& bytes) {
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT |
                            XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc =
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
    if (!doc) {
        std::abort(); // the generated feeds are well-formed
    }
    xmlFreeDoc(doc);
}

void FullLoad(const std::string& bytes) {
    TSimpleFeed feed;
    feed.LoadFromStream(bytes);
    benchmark::DoNotOptimize(feed.Items().Count());
}

double MegabytesHeld(long long bytes) {
    return static_cast<double>(bytes) / static_cast<double>(kMB);
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor time rather than wall time: the ratio should not depend on what else the machine
// is doing.
template <typename Work> double CpuSecondsOf(Work work) {
    const double started = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - started;
}

void BM_BareLibxml2Parse(benchmark::State& state, FeedFormat format, std::size_t megabytes) {
    const std::string& bytes = Feed(format, megabytes);
    meter.Start();
    BareParse(bytes);
    state.counters["peak_heap_MB"] = MegabytesHeld(meter.Stop());
    for (auto _ : state) {
        BareParse(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Mean processor time of a bare parse, run back to back after a warm-up, as the loads are.
// (Interleaving the two would flatter the parse: right after a load it runs on memory the load
// has just freed and takes only about 60 % of its steady time.)
double BareParseCpuSeconds(const std::string& bytes) {
    BareParse(bytes);
    double total = 0;
    int runs = 0;
    while (runs < 3 || total < 0.5) {
        total += CpuSecondsOf([&] { BareParse(bytes); });
        ++runs;
    }
    return total / runs;
}

void BM_FullLoad(benchmark::State& state, FeedFormat format, std::size_t megabytes) {
    const std::string& bytes = Feed(format, megabytes);
    const double bareSeconds = BareParseCpuSeconds(bytes);
    meter.Start();
    FullLoad(bytes);
    state.counters["peak_heap_MB"] = MegabytesHeld(meter.Stop());
    double loadSeconds = 0;
    for (auto _ : state) {
        loadSeconds += CpuSecondsOf([&] { FullLoad(bytes); });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["load_vs_bare"] =
        loadSeconds / static_cast<double>(state.iterations()) / bareSeconds;
    TSimpleFeed feed;
    feed.LoadFromStream(bytes);
    state.counters["items"] = static_cast<double>(feed.Items().Count());
}

#define LUMIVANE_FEED_BENCH(name, format, megabytes)                                               \
    BENCHMARK_CAPTURE(BM_BareLibxml2Parse, name, format, megabytes)                                \
        ->Unit(benchmark::kMillisecond);                                                           \
    BENCHMARK_CAPTURE(BM_FullLoad, name, format, megabytes)->Unit(benchmark::kMillisecond)

LUMIVANE_FEED_BENCH(rss2_1MB, FeedFormat::Rss2, 1);
LUMIVANE_FEED_BENCH(rss2_10MB, FeedFormat::Rss2, 10);
LUMIVANE_FEED_BENCH(rss2_50MB, FeedFormat::Rss2, 50);
LUMIVANE_FEED_BENCH(atom_10MB, FeedFormat::Atom, 10);

} // namespace
} // namespace lumivane::bench
