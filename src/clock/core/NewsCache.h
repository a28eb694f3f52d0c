#pragma once

#include "common/DateTime.h"
#include "feed/IdHTTP.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

// One load of a fetch pass: a feed address and what the last answer from
// it said about the feed's version, sent back so that an unchanged feed is
// not downloaded again.
struct NewsRequest {
    std::string Address;
    HttpValidators Validators; // empty: an unconditional request
};

enum class NewsOutcome {
    Loaded,      // the feed was read; Headline is the title of its first item
    NotModified, // the server answered that the feed is unchanged (304)
    Failed,      // no answer, an error status, or no readable feed
};

// The outcome of one load, as a plain value that can cross threads.
struct NewsResult {
    NewsOutcome Outcome = NewsOutcome::Failed;
    std::string Headline;      // with Loaded; one line of plain text
    HttpValidators Validators; // of the answer, with Loaded and NotModified
    std::string Error;         // with Failed: what went wrong
};

// Starts a fetch pass: loads the requests and hands each result to
// NewsCache::FinishLoad with the same pass number and the request's position.
// May do so before returning or later, in any order.
using NewsPassStarter = std::function<void(std::uint64_t pass, std::vector<NewsRequest> requests)>;

// The news of one clock window: replaces the markers "$news$ADDRESS$$" of
// its text by the quoted headline of each feed, and starts a fetch pass of
// all its markers at the first expansion and then whenever a whole hour of
// real time lies between now and the start of the last pass (also
// backwards, when the clock was set back). Between passes the i-th marker
// shows the headline of the i-th marker of the last finished pass, or an
// empty quoted value when there was none; while a pass is running, a marker whose load
// has finished shows its new headline at once, so that a slow feed holds up
// no other marker.
class NewsCache {
public:
    explicit NewsCache(NewsPassStarter startPass);

    std::string ExpandNews(const std::string& text, const LocalDateTime& now);
    // Takes the result of the load at `position` of the pass, when it is the
    // pass started last. A failed load keeps the position's previous
    // headline if it was for the same address, as does an answer that the
    // feed is unchanged; otherwise the position shows nothing. Once every
    // load of the pass has finished, the pass's results are the cache.
    void FinishLoad(std::uint64_t pass, std::size_t position, const NewsResult& result);

    bool PassRunning() const { return !FPassAddresses.empty(); }

private:
    struct NewsEntry {
        std::string Address;
        std::string Headline;
        HttpValidators Validators;
    };

    void StartPass(const std::vector<std::string>& addresses, const LocalDateTime& now);
    // The cache entry at `position` if it is for `address`.
    const NewsEntry* PreviousEntry(std::size_t position, const std::string& address) const;
    // What the marker at `position` shows now; null for nothing.
    const NewsEntry* ShownEntry(std::size_t position) const;

    NewsPassStarter FStartPass;
    // 30.12.1899 00:00 at first, so the first expansion fetches.
    LocalDateTime FNewsTime;
    std::vector<NewsEntry> FNewsCache;
    std::vector<std::string> FPassAddresses;            // of the pass running; empty: none
    std::vector<std::optional<NewsEntry>> FPassEntries; // its loads finished so far
    std::uint64_t FPass = 0;
};

} // namespace lumivane
