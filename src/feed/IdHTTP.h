#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace lumivane {

// Any failure of a transfer. Each cause has its own text: "Timeout after N s connecting to HOST",
// "Timeout after N s receiving from HOST", "Connection refused by HOST:PORT", "Body cut short:
// received N of M bytes", "Transfer cancelled", a refused scheme or redirect, a body over the
// cap.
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

// What an answer said about its version of the document; empty = unknown.
struct HttpValidators {
    std::string ETag;         // sent back as If-None-Match
    std::string LastModified; // sent back as If-Modified-Since
};

// A plain HTTP(S) client for fetching feeds: GET over HTTP/1.1, redirects followed within http and
// https only, cookies kept for the lifetime of the object, bounded in time and size, and
// cancellable from another thread.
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

    // GETs url; the received body is appended to `body` also when the call then throws. A 304
    // answer does not throw: the body stays as it was and ResponseCode() is 304.
    void Get(const std::string& url, std::string& body);

    void SetConnectTimeout(std::chrono::milliseconds limit);
    void SetTransferTimeout(std::chrono::milliseconds limit);
    void SetMaxBodySize(std::size_t bytes);

    // Sends If-None-Match / If-Modified-Since with the next Get only (empty fields are not
    // sent), so that they never reach another address by accident.
    void SetRequestValidators(const HttpValidators& validators);
    // ETag / Last-Modified of the last answer (empty when absent).
    const HttpValidators& ResponseValidators() const;
    // Status code of the last answer; 0 when none arrived.
    int ResponseCode() const;
    // While *flag is true, a running Get ends within a tenth of a second with "Transfer cancelled"
    // (and one started then ends at once). nullptr: never cancelled. The flag must outlive its
    // use here.
    void SetCancelFlag(const std::atomic<bool>* flag);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace lumivane
