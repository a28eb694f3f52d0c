#include "feed/IdHTTP.h"

#include "common/Ascii.h"
#include "feed/CurlLibrary.h"
#include "feed/HttpAddress.h"
#include "feed/HttpFailure.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

namespace lumivane {

namespace {

constexpr const char* kAccept = "Accept: text/html, */*";
constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr const char* kAllowedSchemes = "http,https";
// A status line longer than this is cut; it only ends up in an error message.
constexpr std::size_t kMaxStatusLine = 256;
// Validators longer than this are not kept: no server needs them, and they are sent back.
constexpr std::size_t kMaxValidator = 1024;

void InitCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = Curl().global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) {
        throw EIdHTTPException(std::string("HTTP library unavailable: ") +
                               Curl().easy_strerror(result));
    }
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { Curl().easy_cleanup(handle); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { Curl().multi_cleanup(multi); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, CurlListDeleter>;

// What one transfer collects while it runs.
struct Transfer {
    Transfer(std::string& target, std::size_t cap, const std::atomic<bool>* cancel)
        : body(target), maxBodySize(cap), cancelFlag(cancel) {}

    std::string& body;
    std::size_t maxBodySize;
    const std::atomic<bool>* cancelFlag;
    std::size_t received = 0;
    bool overCap = false;
    bool cancelled = false;
    std::string statusLine;
    HttpValidators validators;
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

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    return line;
}

// Only printable text is kept: the value goes back out in a request header.
bool IsSendable(std::string_view value) {
    return !value.empty() && value.size() <= kMaxValidator &&
           std::all_of(value.begin(), value.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != 0x7F; });
}

// The value of header `name` when the line is that header, else nothing.
bool HeaderValue(std::string_view line, std::string_view name, std::string& value) {
    if (line.size() <= name.size() || line[name.size()] != ':' ||
        !EqualsIgnoringAsciiCase(line.substr(0, name.size()), name)) {
        return false;
    }
    const std::string_view text = TrimmedLine(line.substr(name.size() + 1));
    value = IsSendable(text) ? std::string(text) : std::string();
    return true;
}

// Every response (each hop of a redirect, an interim 100 Continue) starts with its status line;
// the last one seen, and the validators after it, belong to the answer that ends the transfer.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        transfer.statusLine = std::string(TrimmedLine(line).substr(0, kMaxStatusLine));
        transfer.validators = {};
    } else if (!HeaderValue(line, "ETag", transfer.validators.ETag)) {
        HeaderValue(line, "Last-Modified", transfer.validators.LastModified);
    }
    return bytes;
}

// How often a transfer that waits for its server looks at the cancel flag.
constexpr int kCancelCheckMilliseconds = 100;

// The options that keep a transfer safe must take; a library that refuses one is not used.
void Require(CURLcode result, const char* what) {
    if (result != CURLE_OK) {
        throw EIdHTTPException(std::string("HTTP library cannot ") + what + ": " +
                               Curl().easy_strerror(result));
    }
}

HeaderList RequestHeaders(const HttpValidators& validators) {
    HeaderList list(Curl().slist_append(nullptr, kAccept));
    const std::pair<const char*, const std::string*> conditions[] = {
        {"If-None-Match: ", &validators.ETag}, {"If-Modified-Since: ", &validators.LastModified}};
    for (const auto& [name, value] : conditions) {
        if (list && IsSendable(*value)) {
            curl_slist* longer = Curl().slist_append(list.get(), (name + *value).c_str());
            if (!longer) {
                list.reset();
            }
        }
    }
    if (!list) {
        throw EIdHTTPException("Could not create an HTTP request");
    }
    return list;
}

} // namespace

EIdHTTPProtocolException::EIdHTTPProtocolException(int code, const std::string& statusLine)
    : EIdHTTPException(statusLine), code_(code) {}

struct TIdHTTP::Impl {
    std::unique_ptr<CURL, CurlHandleDeleter> handle;
    // Runs the transfers of `handle` and keeps its connections for the next.
    std::unique_ptr<CURLM, CurlMultiDeleter> multi;
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds transferTimeout = kDefaultTransferTimeout;
    std::size_t maxBodySize = kDefaultMaxBodySize;
    HttpValidators requestValidators;
    HttpValidators responseValidators;
    int responseCode = 0;
    const std::atomic<bool>* cancelFlag = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    Impl();
    void ApplyFixedOptions();
    void ApplyLimits();
    CURLcode Perform(Transfer& transfer);
    long Info(CURLINFO info);
};

TIdHTTP::Impl::Impl() {
    InitCurlOnce();
    handle.reset(Curl().easy_init());
    multi.reset(Curl().multi_init());
    if (!handle || !multi) {
        throw EIdHTTPException("Could not create an HTTP session");
    }
    ApplyFixedOptions();
}

void TIdHTTP::Impl::ApplyFixedOptions() {
    CURL* h = handle.get();
    Require(Curl().easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedSchemes), "restrict schemes");
    Require(Curl().easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes),
            "restrict redirects");
    Require(Curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "check certificates");
    Require(Curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "check host names");
    Curl().easy_setopt(h, CURLOPT_HTTPGET, 1L);
    Curl().easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Curl().easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    // An empty file name turns the cookie engine on without reading or writing any file: the
    // cookies live as long as this client.
    Curl().easy_setopt(h, CURLOPT_COOKIEFILE, "");
    Curl().easy_setopt(h, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // Direct connection: proxy settings from the environment are not used.
    Curl().easy_setopt(h, CURLOPT_PROXY, "");
    Curl().easy_setopt(h, CURLOPT_DEFAULT_PROTOCOL, "http");
    Curl().easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An empty list offers every encoding the library can decode; the body arrives decoded.
    Curl().easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    Curl().easy_setopt(h, CURLOPT_HEADERFUNCTION, &ReadHeader);
    Curl().easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
}

void TIdHTTP::Impl::ApplyLimits() {
    CURL* h = handle.get();
    Curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    Curl().easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(transferTimeout.count()));
    Curl().easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodySize));
}

// The transfer as curl_easy_perform runs it, but looking at the cancel flag after every step and
// waiting at most a tenth of a second at a time, so that a cancelled transfer ends at once, also
// while its server stays silent.
CURLcode TIdHTTP::Impl::Perform(Transfer& transfer) {
    CURL* h = handle.get();
    CURLM* m = multi.get();
    if (Curl().multi_add_handle(m, h) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (Curl().multi_perform(m, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int left = 0;
        bool done = false;
        while (const CURLMsg* message = Curl().multi_info_read(m, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == h) {
                result = message->data.result;
                done = true;
            }
        }
        if (done) {
            break;
        }
        if (running == 0) { // ended without a word: never seen, but never taken for success
            result = CURLE_GOT_NOTHING;
            break;
        }
        if (transfer.cancelFlag && transfer.cancelFlag->load()) {
            transfer.cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (Curl().multi_poll(m, nullptr, 0, kCancelCheckMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    Curl().multi_remove_handle(m, h);
    return result;
}

long TIdHTTP::Impl::Info(CURLINFO info) {
    long value = 0;
    Curl().easy_getinfo(handle.get(), info, &value);
    return value;
}

TIdHTTP::TIdHTTP() : impl_(std::make_unique<Impl>()) {}
TIdHTTP::~TIdHTTP() = default;

void TIdHTTP::Get(const std::string& url, std::string& body) {
    impl_->responseCode = 0;
    impl_->responseValidators = {};
    const HeaderList headers = RequestHeaders(std::exchange(impl_->requestValidators, {}));
    if (impl_->cancelFlag && impl_->cancelFlag->load()) {
        throw EIdHTTPException("Transfer cancelled");
    }
    Transfer transfer{body, impl_->maxBodySize, impl_->cancelFlag};
    CURL* h = impl_->handle.get();
    impl_->ApplyLimits();
    impl_->errorText[0] = '\0';
    const std::string address = WithoutCredentials(url);
    Curl().easy_setopt(h, CURLOPT_URL, address.c_str());
    Curl().easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    Curl().easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    Curl().easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    const CURLcode code = impl_->Perform(transfer);
    Curl().easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    Curl().easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    Curl().easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
    impl_->responseCode = static_cast<int>(impl_->Info(CURLINFO_RESPONSE_CODE));
    impl_->responseValidators = std::move(transfer.validators);
    if (code != CURLE_OK) {
        HttpFailure failure;
        failure.code = code;
        failure.url = address;
        failure.detail = impl_->errorText[0] ? impl_->errorText : Curl().easy_strerror(code);
        failure.connectTimeout = impl_->connectTimeout;
        failure.transferTimeout = impl_->transferTimeout;
        failure.maxBodySize = impl_->maxBodySize;
        failure.overCap = transfer.overCap;
        failure.cancelled = transfer.cancelled;
        RaiseHttpFailure(h, failure);
    }
    if (impl_->responseCode >= 400) {
        const std::string line = transfer.statusLine.empty()
                                     ? "HTTP/1.1 " + std::to_string(impl_->responseCode)
                                     : transfer.statusLine;
        throw EIdHTTPProtocolException(impl_->responseCode, line);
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

void TIdHTTP::SetRequestValidators(const HttpValidators& validators) {
    impl_->requestValidators = validators;
}

const HttpValidators& TIdHTTP::ResponseValidators() const {
    return impl_->responseValidators;
}

int TIdHTTP::ResponseCode() const {
    return impl_->responseCode;
}

void TIdHTTP::SetCancelFlag(const std::atomic<bool>* flag) {
    impl_->cancelFlag = flag;
}

} // namespace lumivane
