#pragma once

#include <chrono>
#include <cstddef>
#include <curl/curl.h>
#include <string>

namespace lumivane {

// What is known about a transfer that libcurl ended with an error.
struct HttpFailure {
    CURLcode code = CURLE_OK;
    std::string url;    // as requested, without credentials
    std::string detail; // libcurl's own text
    std::chrono::milliseconds connectTimeout{};
    std::chrono::milliseconds transferTimeout{};
    std::size_t maxBodySize = 0;
    bool overCap = false;   // the body reached the cap
    bool cancelled = false; // the cancel flag ended it
};

// Raises the EIdHTTPException whose text names the cause: a time limit (connecting or
// receiving), a refused connection, a body cut short, a cancel, a refused scheme or redirect, a
// body over the cap; libcurl's text for anything else.
[[noreturn]] void RaiseHttpFailure(CURL* handle, const HttpFailure& failure);

// "30 s", "0.2 s".
std::string SecondsText(std::chrono::milliseconds limit);

} // namespace lumivane
