#pragma once

#include "clock/core/NewsCache.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace lumivane {

// Loads the feeds of news passes, one after the other, with one feed
// component and its HTTP client. A feed that another pass loaded less than
// a minute ago is not downloaded again: two windows showing the same feed
// share one download. Within one pass every request is a load of its own.
class NewsLoader {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kShareTime{60};

    // The feed must use `http` as its HTTP client. A download is shared for
    // `shareTime`.
    NewsLoader(TSimpleFeed& feed, TIdHTTP& http, std::chrono::seconds shareTime = kShareTime);

    // `pass` tells the passes apart; `now` is the time of the load.
    NewsResult Load(const NewsRequest& request, std::uint64_t pass, Clock::time_point now);

private:
    struct RecentLoad {
        Clock::time_point At;
        std::uint64_t Pass = 0;
        NewsResult Result;
    };

    NewsResult Fetch(const NewsRequest& request);
    void ForgetOldLoads(Clock::time_point now);

    TSimpleFeed& FFeed;
    TIdHTTP& FHttp;
    std::chrono::seconds FShareTime;
    std::map<std::string, RecentLoad> FRecent; // by address
};

// The address as it may be shown: without a user name and password.
std::string AddressWithoutCredentials(const std::string& address);

} // namespace lumivane
