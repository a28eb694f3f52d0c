#pragma once

#include "clock/core/NewsCache.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <string>

namespace lumivane {

// Loads the feed of one news request with a feed component and its HTTP client: the headline
// of its first item, the server's word that it is unchanged (a conditional request answered
// 304), or why it failed. Never throws.
class NewsLoader {
public:
    // The feed must use `http` as its HTTP client.
    NewsLoader(TSimpleFeed& feed, TIdHTTP& http);

    NewsResult Load(const NewsRequest& request);

private:
    TSimpleFeed& FFeed;
    TIdHTTP& FHttp;
};

// The address as it may be shown: without a user name and password.
std::string AddressWithoutCredentials(const std::string& address);

} // namespace lumivane
