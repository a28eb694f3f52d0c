/*
 * Turns a failed libcurl transfer into one exception with a readable text. RaiseHttpFailure
 * combines the record filled in by its caller with figures still held by the curl handle, such as
 * the last address and the system error, so it has to run before the handle is reset or used
 * again. Causes that cannot be told apart further leave the switch and get the general text.
 */
#include "feed/HttpFailure.h"

#include "feed/CurlLibrary.h"
#include "feed/HttpAddress.h"
#include "feed/IdHTTP.h"

#include <algorithm>
#include <cerrno>

namespace lumivane {

namespace {

// Stays 0 when libcurl has no answer, which callers read as "none".
long LongInfo(CURL* handle, CURLINFO info) {
    long value = 0;
    Curl().easy_getinfo(handle, info, &value);
    return value;
}

curl_off_t SizeInfo(CURL* handle, CURLINFO info) {
    // -1 means unknown, as libcurl itself reports a missing content length; 0 is a real size.
    curl_off_t value = -1;
    Curl().easy_getinfo(handle, info, &value);
    return value;
}

// The address the failure happened at: after a redirect, the last one followed.
std::string EffectiveUrl(CURL* handle, const std::string& requested) {
    char* url = nullptr;
    Curl().easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url);
    return url && *url ? WithoutCredentials(url) : requested;
}

std::string MiB(std::size_t bytes) {
    // Only whole multiples are shortened: 16777216 gives "16 MiB", 1500000 stays "1500000 bytes".
    if (bytes % (1024 * 1024) == 0) {
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void RaiseTimeout(CURL* handle, const HttpFailure& failure, const std::string& host) {
    // A request went out, so a connection stood (a reused one reports no connect time).
    if (LongInfo(handle, CURLINFO_REQUEST_SIZE) == 0) {
        // The transfer limit also runs while connecting, so the shorter one expired: with 10 s and
        // 30 s the text says 10 s.
        throw EIdHTTPException(
            "Timeout after " +
            SecondsText(std::min(failure.connectTimeout, failure.transferTimeout)) +
            " connecting to " + host);
    }
    throw EIdHTTPException("Timeout after " + SecondsText(failure.transferTimeout) +
                           " receiving from " + host);
}

[[noreturn]] void RaiseCutShort(CURL* handle) {
    const curl_off_t received = std::max<curl_off_t>(SizeInfo(handle, CURLINFO_SIZE_DOWNLOAD_T), 0);
    const curl_off_t announced = SizeInfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    if (announced < 0) {
        throw EIdHTTPException("Body cut short: received " + std::to_string(received) +
                               " bytes, then the connection ended");
    }
    throw EIdHTTPException("Body cut short: received " + std::to_string(received) + " of " +
                           std::to_string(announced) + " bytes");
}

} // namespace

std::string SecondsText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    std::string text = std::to_string(ms / 1000);
    if (const auto fraction = ms % 1000; fraction != 0) {
        // Adding 1000 keeps leading zeros: 50 ms gives "1050", then "050", then "05", so the
        // result is "0.05 s". A nonzero fraction leaves at least one digit.
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + " s";
}

void RaiseHttpFailure(CURL* handle, const HttpFailure& failure) {
    const std::string at = EffectiveUrl(handle, failure.url);
    switch (failure.code) {
    case CURLE_ABORTED_BY_CALLBACK:
        if (failure.cancelled) {
            throw EIdHTTPException("Transfer cancelled");
        }
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // An address without a scheme is loaded as http, so a refused scheme can then only come
        // from a redirect.
        if (LongInfo(handle, CURLINFO_REDIRECT_COUNT) > 0 || SchemeOf(failure.url).empty()) {
            throw EIdHTTPException("Redirect refused: only http and https addresses are "
                                   "followed (" +
                                   failure.detail + ")");
        }
        throw EIdHTTPException("Address scheme \"" + SchemeOf(failure.url) +
                               "\" refused: only http and https addresses can be loaded");
    case CURLE_TOO_MANY_REDIRECTS:
        throw EIdHTTPException("Too many redirects: more than " +
                               std::to_string(TIdHTTP::kMaxRedirects));
    case CURLE_OPERATION_TIMEDOUT:
        // The helper does not return, so no break is needed; the same holds for RaiseCutShort.
        RaiseTimeout(handle, failure, HostOf(at));
    case CURLE_COULDNT_CONNECT:
        if (LongInfo(handle, CURLINFO_OS_ERRNO) == ECONNREFUSED) {
            throw EIdHTTPException("Connection refused by " + HostAndPortOf(at));
        }
        throw EIdHTTPException("Could not connect to " + HostAndPortOf(at) + ": " + failure.detail);
    case CURLE_PARTIAL_FILE:
        RaiseCutShort(handle);
    case CURLE_FILESIZE_EXCEEDED:
        throw EIdHTTPException("Answer too large: the limit is " + MiB(failure.maxBodySize));
    case CURLE_WRITE_ERROR:
        // WriteBody ends a transfer over the cap by returning 0, which libcurl reports as a write
        // error; overCap tells this from other write errors.
        if (failure.overCap) {
            throw EIdHTTPException("Answer too large: the limit is " + MiB(failure.maxBodySize));
        }
        break;
    default:
        break;
    }
    throw EIdHTTPException("Could not load " + at + ": " + failure.detail);
}

} // namespace lumivane
