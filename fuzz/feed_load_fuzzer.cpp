// libFuzzer target: any bytes handed to the feed loader end in a model or in one of the feed
// reader's errors, never in a crash, a hang or a leak.

#include "feed/SimpleFeed.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace {

// Reads every item the way a caller would, so that a model left broken by an error shows up
// under the sanitizer.
std::size_t TouchModel(const lumivane::TSimpleFeed& feed) {
    std::size_t total = feed.Version().size() + feed.Channel().Required().Title().size();
    for (int i = 0; i < feed.Items().Count(); ++i) {
        const lumivane::TRSSItem& item = feed.Items()[i];
        total += item.Title().size() + item.Link().size() + item.Description().size();
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lumivane::TSimpleFeed feed;
    for (int load = 0; load < 2; ++load) { // the second load replaces what the first left
        try {
            feed.LoadFromStream(bytes);
        } catch (const std::exception&) {
            // Failures are the feed reader's normal answer to bad input.
        }
        volatile std::size_t sink = TouchModel(feed);
        (void)sink;
    }
    return 0;
}
