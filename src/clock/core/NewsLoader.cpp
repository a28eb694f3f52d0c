/*
 * Runs a conditional feed request through a feed reader and the HTTP client it shares, then sorts
 * the outcome into loaded, not modified or failed. The validators go in before the load, and the
 * response code is read after it, because a 304 overrides whatever the reader reported.
 */
#include "clock/core/NewsLoader.h"

#include "clock/core/NewsHeadline.h"

#include <algorithm>
#include <exception>

namespace lumivane {

namespace {

constexpr int kNotModified = 304;

} // namespace

NewsLoader::NewsLoader(TSimpleFeed& feed, TIdHTTP& http) : FFeed(feed), FHttp(http) {}

NewsResult NewsLoader::Load(const NewsRequest& request) {
    FHttp.SetRequestValidators(request.Validators);
    NewsResult result;
    try {
        FFeed.LoadFromHTTP(request.Address);
        result.Outcome = NewsOutcome::Loaded;
        result.Headline = HeadlineOf(FFeed.Items());
    } catch (const std::exception& error) {
        result.Error = error.what();
    } catch (...) {
        result.Error = "unknown error";
    }
    // An unchanged feed comes without a body, which the reader cannot load.
    if (FHttp.ResponseCode() == kNotModified) {
        result.Outcome = NewsOutcome::NotModified;
        result.Headline.clear();
        result.Error.clear();
    }
    // A failed result takes no validators from the response.
    if (result.Outcome != NewsOutcome::Failed)
        result.Validators = FHttp.ResponseValidators();
    return result;
}

std::string AddressWithoutCredentials(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = std::min(address.find_first_of("/?#", hostStart), address.size());
    // The search stops before the first slash, question mark or hash, so an @ in the path is kept.
    // The last @ counts, so a password that holds one is removed whole.
    const std::size_t at = address.substr(hostStart, hostEnd - hostStart).rfind('@');
    if (at == std::string::npos)
        return address;
    return address.substr(0, hostStart) + address.substr(hostStart + at + 1);
}

} // namespace lumivane
