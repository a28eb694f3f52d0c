#include "clock/core/NewsCache.h"

#include "clock/core/MarkerMatch.h"
#include "common/Instant.h"

#include <algorithm>
#include <string_view>

namespace lumivane {

namespace {

constexpr std::string_view kNewsMarker = "$news$";
constexpr long long kMillisecondsPerHour = 3600000;

// The markers of the text, left to right, as written.
std::vector<std::string_view> NewsMarkers(std::string_view text) {
    std::vector<std::string_view> markers;
    std::size_t from = 0;
    while (const auto match = FindMarker(text, kNewsMarker, from)) {
        markers.push_back(text.substr(match->begin, match->end - match->begin));
        from = match->end;
    }
    return markers;
}

std::string AddressOf(std::string_view marker) {
    return std::string(marker.substr(kNewsMarker.size(), marker.size() - kNewsMarker.size() - 2));
}

// Real hours, so that neither a change to or from summer time nor one of the
// time zone fetches early or late. A clock set back moves the instant too,
// and fetches.
long long WholeHoursBetween(const LocalDateTime& a, const LocalDateTime& b) {
    return MillisecondsBetween(a, b) / kMillisecondsPerHour;
}

// A 304 may name the feed's version anew; what it leaves out stays.
void UpdateValidators(HttpValidators& kept, const HttpValidators& fresh) {
    if (!fresh.ETag.empty())
        kept.ETag = fresh.ETag;
    if (!fresh.LastModified.empty())
        kept.LastModified = fresh.LastModified;
}

// Replaces every occurrence of each marker by its text in one pass over the
// text: a headline is never searched for the markers after it, so a feed
// whose headline repeats the format's other markers cannot multiply the text
// once for each of them.
std::string ReplaceMarkersOnce(std::string_view text, const std::vector<std::string_view>& markers,
                               const std::vector<std::string>& replacements) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto found = std::find_if(markers.begin(), markers.end(), [&](std::string_view m) {
            return text.substr(at, m.size()) == m;
        });
        if (found == markers.end()) {
            result += text[at++];
            continue;
        }
        result += replacements[static_cast<std::size_t>(found - markers.begin())];
        at += found->size();
    }
    return result;
}

} // namespace

NewsCache::NewsCache(NewsPassStarter startPass) : FStartPass(std::move(startPass)) {}

std::string NewsCache::ExpandNews(const std::string& text, const LocalDateTime& now) {
    const std::vector<std::string_view> markers = NewsMarkers(text);
    if (WholeHoursBetween(FNewsTime, now) > 0) {
        std::vector<std::string> addresses;
        for (std::string_view marker : markers)
            addresses.push_back(AddressOf(marker));
        StartPass(addresses, now);
    }
    // Every occurrence of a marker shows the headline of its first
    // position. A marker without a headline yet shows an empty quoted value,
    // as after a failed load: removed outright, it would leave a format made
    // only of the marker empty, which the date formatter shows as date and
    // time.
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const NewsEntry* entry = ShownEntry(i);
        shown.push_back("\"" + (entry ? entry->Headline : std::string()) + "\"");
    }
    return ReplaceMarkersOnce(text, markers, shown);
}

void NewsCache::StartPass(const std::vector<std::string>& addresses, const LocalDateTime& now) {
    // Set before anything is loaded, so a pass that fails is not retried
    // before the next hour.
    FNewsTime = now;
    FPassAddresses = addresses;
    FPassEntries.assign(addresses.size(), std::nullopt);
    const std::uint64_t pass = ++FPass;
    if (addresses.empty()) { // nothing to load: the pass is over at once
        FNewsCache.clear();
        return;
    }
    std::vector<NewsRequest> requests;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const NewsEntry* previous = PreviousEntry(i, addresses[i]);
        requests.push_back({addresses[i], previous ? previous->Validators : HttpValidators{}});
    }
    FStartPass(pass, std::move(requests));
}

void NewsCache::FinishLoad(std::uint64_t pass, std::size_t position, const NewsResult& result) {
    if (!PassRunning() || pass != FPass)
        return;
    if (position < FPassEntries.size() && !FPassEntries[position]) {
        const std::string& address = FPassAddresses[position];
        const NewsEntry* previous = PreviousEntry(position, address);
        NewsEntry entry{address, {}, {}};
        if (result.Outcome == NewsOutcome::Loaded) {
            entry.Headline = result.Headline;
            entry.Validators = result.Validators;
        } else if (previous) {
            entry = *previous;
            if (result.Outcome == NewsOutcome::NotModified)
                UpdateValidators(entry.Validators, result.Validators);
        }
        FPassEntries[position] = std::move(entry);
    }
    if (!std::all_of(FPassEntries.begin(), FPassEntries.end(),
                     [](const auto& entry) { return entry.has_value(); }))
        return;
    FNewsCache.clear();
    for (std::optional<NewsEntry>& entry : FPassEntries)
        FNewsCache.push_back(std::move(*entry));
    FPassEntries.clear();
    FPassAddresses.clear();
}

const NewsCache::NewsEntry* NewsCache::PreviousEntry(std::size_t position,
                                                     const std::string& address) const {
    if (position < FNewsCache.size() && FNewsCache[position].Address == address)
        return &FNewsCache[position];
    return nullptr;
}

const NewsCache::NewsEntry* NewsCache::ShownEntry(std::size_t position) const {
    if (position < FPassEntries.size() && FPassEntries[position])
        return &*FPassEntries[position];
    return position < FNewsCache.size() ? &FNewsCache[position] : nullptr;
}

} // namespace lumivane
