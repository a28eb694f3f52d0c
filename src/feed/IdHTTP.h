#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace lumivane {

// Any failure of a transfer: no connection, refused scheme, time limit, body over the cap, error
// status.
class EIdHTTPException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer with an error status (>= 400); what() is the status line, e.g. "HTTP/1.1 404 Not
// Found".
class EIdHTTPProtocolException : public EIdHTTPException {
public:
    EIdHTTPProtocolException(int code, const std::string& statusLine);
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// A plain HTTP(S) client for fetching feeds: GET over HTTP/1.1, redirects followed within http and
// https only, cookies kept for the lifetime of the object, bounded in time and size.
class TIdHTTP {
public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30'000};
    static constexpr std::size_t kDefaultMaxBodySize = 16u * 1024u * 1024u;
    static constexpr long kMaxRedirects = 5;

    TIdHTTP();
    ~TIdHTTP();
    TIdHTTP(const TIdHTTP&) = delete;
    TIdHTTP& operator=(const TIdHTTP&) = delete;

    // GETs url; the received body is appended to `body` also when the call then throws.
    void Get(const std::string& url, std::string& body);

    void SetConnectTimeout(std::chrono::milliseconds limit);
    void SetTransferTimeout(std::chrono::milliseconds limit);
    void SetMaxBodySize(std::size_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lumivane
