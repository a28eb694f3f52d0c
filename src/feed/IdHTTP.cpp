#include "feed/IdHTTP.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

namespace lumivane {

namespace {

constexpr const char* kAccept = "Accept: text/html, */*";
constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr const char* kAllowedSchemes = "http,https";
// A status line longer than this is cut; it only ends up in an error message.
constexpr std::size_t kMaxStatusLine = 256;

void InitCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) {
        throw EIdHTTPException(std::string("HTTP library unavailable: ") +
                               curl_easy_strerror(result));
    }
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What one transfer collects while it runs.
struct Transfer {
    Transfer(std::string& target, std::size_t cap) : body(target), maxBodySize(cap) {}

    std::string& body;
    std::size_t maxBodySize;
    std::size_t received = 0;
    bool overCap = false;
    std::string statusLine;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    const std::size_t room = transfer.maxBodySize - transfer.received;
    if (bytes > room) {
        transfer.body.append(data, room);
        transfer.received += room;
        transfer.overCap = true;
        return 0; // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    transfer.received += bytes;
    return bytes;
}

std::string TrimLineEnd(const char* data, std::size_t length) {
    while (length > 0 && (data[length - 1] == '\r' || data[length - 1] == '\n')) {
        --length;
    }
    return std::string(data, std::min(length, kMaxStatusLine));
}

// Every response (each hop of a redirect, an interim 100 Continue) starts with its status
// line; the last one seen belongs to the answer that ends the transfer.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    if (bytes >= 5 && std::equal(data, data + 5, "HTTP/")) {
        transfer.statusLine = TrimLineEnd(data, bytes);
    }
    return bytes;
}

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

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// The address without user name and password: the client never sends credentials, also not
// those written into an address. Addresses without any, or that do not parse, stay as given.
std::string WithoutCredentials(const std::string& url) {
    std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                                CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) != CURLUE_OK) {
        return url;
    }
    char* user = nullptr;
    char* password = nullptr;
    const bool hasUser = curl_url_get(parsed.get(), CURLUPART_USER, &user, 0) == CURLUE_OK;
    const bool hasPassword =
        curl_url_get(parsed.get(), CURLUPART_PASSWORD, &password, 0) == CURLUE_OK;
    curl_free(user);
    curl_free(password);
    if (!hasUser && !hasPassword) {
        return url;
    }
    curl_url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_OPTIONS, nullptr, 0);
    char* text = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
        return url;
    }
    std::unique_ptr<char, CurlTextDeleter> owned(text);
    return owned.get();
}

std::string Seconds(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    if (ms % 1000 == 0) {
        return std::to_string(ms / 1000) + " s";
    }
    return std::to_string(ms) + " ms";
}

std::string MiB(std::size_t bytes) {
    if (bytes % (1024 * 1024) == 0) {
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

// The options that keep a transfer safe must take; a library that refuses one is not used.
void Require(CURLcode result, const char* what) {
    if (result != CURLE_OK) {
        throw EIdHTTPException(std::string("HTTP library cannot ") + what + ": " +
                               curl_easy_strerror(result));
    }
}

} // namespace

EIdHTTPProtocolException::EIdHTTPProtocolException(int code, const std::string& statusLine)
    : EIdHTTPException(statusLine), code_(code) {}

struct TIdHTTP::Impl {
    std::unique_ptr<CURL, CurlHandleDeleter> handle;
    std::unique_ptr<curl_slist, CurlListDeleter> headers;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout;
    std::size_t maxBodySize = kDefaultMaxBodySize;
    char errorText[CURL_ERROR_SIZE] = {};

    Impl();
    void ApplyFixedOptions();
    void ApplyLimits();
    [[noreturn]] void Fail(CURLcode code, const Transfer& transfer, const std::string& url);
    long Info(CURLINFO info);
    bool Connected();
};

TIdHTTP::Impl::Impl() {
    InitCurlOnce();
    handle.reset(curl_easy_init());
    if (!handle) {
        throw EIdHTTPException("Could not create an HTTP session");
    }
    curl_slist* list = curl_slist_append(nullptr, kAccept);
    if (!list) {
        throw EIdHTTPException("Could not create an HTTP session");
    }
    headers.reset(list);
    ApplyFixedOptions();
}

void TIdHTTP::Impl::ApplyFixedOptions() {
    CURL* h = handle.get();
    Require(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedSchemes), "restrict schemes");
    Require(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes),
            "restrict redirects");
    Require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "check certificates");
    Require(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "check host names");
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    // An empty file name turns the cookie engine on without reading or writing any file: the
    // cookies live as long as this client.
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // Direct connection: proxy settings from the environment are not used.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_DEFAULT_PROTOCOL, "http");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An empty list offers every encoding the library can decode; the body arrives decoded.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
}

void TIdHTTP::Impl::ApplyLimits() {
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(transferTimeout.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodySize));
}

long TIdHTTP::Impl::Info(CURLINFO info) {
    long value = 0;
    curl_easy_getinfo(handle.get(), info, &value);
    return value;
}

// A request went out, so a connection stood (a reused one reports no connect time).
bool TIdHTTP::Impl::Connected() {
    return Info(CURLINFO_REQUEST_SIZE) > 0;
}

void TIdHTTP::Impl::Fail(CURLcode code, const Transfer& transfer, const std::string& url) {
    const std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        if (Info(CURLINFO_REDIRECT_COUNT) > 0 || SchemeOf(url).empty()) {
            throw EIdHTTPException("Redirect refused: only http and https addresses are "
                                   "followed (" +
                                   detail + ")");
        }
        throw EIdHTTPException("Address scheme \"" + SchemeOf(url) +
                               "\" refused: only http and https addresses can be loaded");
    case CURLE_TOO_MANY_REDIRECTS:
        throw EIdHTTPException("Too many redirects: more than " + std::to_string(kMaxRedirects));
    case CURLE_OPERATION_TIMEDOUT:
        if (!Connected()) {
            throw EIdHTTPException("Time limit reached: no connection to " + url + " within " +
                                   Seconds(std::min(connectTimeout, transferTimeout)));
        }
        throw EIdHTTPException("Time limit reached: the answer from " + url + " took longer than " +
                               Seconds(transferTimeout));
    case CURLE_FILESIZE_EXCEEDED:
        throw EIdHTTPException("Answer too large: the limit is " + MiB(maxBodySize));
    case CURLE_WRITE_ERROR:
        if (transfer.overCap) {
            throw EIdHTTPException("Answer too large: the limit is " + MiB(maxBodySize));
        }
        break;
    default:
        break;
    }
    throw EIdHTTPException("Could not load " + url + ": " + detail);
}

TIdHTTP::TIdHTTP() : impl_(std::make_unique<Impl>()) {}
TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::Get(const std::string& url, std::string& body) {
    Transfer transfer{body, impl_->maxBodySize};
    CURL* h = impl_->handle.get();
    impl_->ApplyLimits();
    impl_->errorText[0] = '\0';
    const std::string address = WithoutCredentials(url);
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    const CURLcode code = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
    if (code != CURLE_OK) {
        impl_->Fail(code, transfer, address);
    }
    const long status = impl_->Info(CURLINFO_RESPONSE_CODE);
    if (status >= 400) {
        const std::string line = transfer.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status)
                                                             : transfer.statusLine;
        throw EIdHTTPProtocolException(static_cast<int>(status), line);
    }
}

void TIdHTTP::SetConnectTimeout(std::chrono::milliseconds limit) {
    impl_->connectTimeout = limit;
}

void TIdHTTP::SetTransferTimeout(std::chrono::milliseconds limit) {
    impl_->transferTimeout = limit;
}

void TIdHTTP::SetMaxBodySize(std::size_t bytes) {
    impl_->maxBodySize = bytes;
}

} // namespace lumivane
