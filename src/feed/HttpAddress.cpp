/*
 * Takes addresses apart with libcurl's URL parser, so the results follow the same rules as the
 * transfer itself. Except for SchemeOf, which only scans the text, each function parses a fresh
 * handle, reads parts as copied strings and frees the handle on return. An address that cannot be
 * used comes back unchanged.
 */
#include "feed/HttpAddress.h"

#include "feed/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace lumivane {

namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { Curl().free(text); }
};
using ParsedUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// Schemes libcurl cannot load still parse, and "example.com/x" parses with a guessed scheme.
ParsedUrl Parse(const std::string& url) {
    ParsedUrl parsed(Curl().url());
    if (!parsed || Curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                                  CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) != CURLUE_OK) {
        return nullptr;
    }
    return parsed;
}

// A part of a parsed address, empty when it has none.
std::string Part(const ParsedUrl& parsed, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (Curl().url_get(parsed.get(), part, &text, flags) != CURLUE_OK) {
        return {};
    }
    // libcurl allocated the text, so its own free must release it, after the return value is
    // copied.
    std::unique_ptr<char, CurlTextDeleter> owned(text);
    return owned.get();
}

} // namespace

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return {};
    }
    const bool isScheme = std::all_of(url.begin(), url.begin() + colon, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    return isScheme ? url.substr(0, colon) : std::string();
}

std::string WithoutCredentials(const std::string& url) {
    const ParsedUrl parsed = Parse(url);
    if (!parsed) {
        return url;
    }
    if (Part(parsed, CURLUPART_USER).empty() && Part(parsed, CURLUPART_PASSWORD).empty()) {
        return url;
    }
    // Setting a part to null removes it; the address is then rebuilt from what is left.
    Curl().url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
    Curl().url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
    Curl().url_set(parsed.get(), CURLUPART_OPTIONS, nullptr, 0);
    const std::string cleaned = Part(parsed, CURLUPART_URL);
    return cleaned.empty() ? url : cleaned;
}

std::string HostOf(const std::string& url) {
    const ParsedUrl parsed = Parse(url);
    const std::string host = parsed ? Part(parsed, CURLUPART_HOST) : std::string();
    return host.empty() ? url : host;
}

std::string HostAndPortOf(const std::string& url) {
    const ParsedUrl parsed = Parse(url);
    if (!parsed) {
        return url;
    }
    const std::string host = Part(parsed, CURLUPART_HOST);
    // The flag supplies the scheme's port when none is written: 443 for https.
    const std::string port = Part(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (host.empty()) {
        return url;
    }
    return port.empty() ? host : host + ":" + port;
}

} // namespace lumivane
