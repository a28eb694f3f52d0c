/*
 * Loads libcurl at run time and hands out a table of its functions. The first call of Curl opens
 * the library and fills the table; later calls reuse that result, whether it was the table or a
 * failure, so a failed load is reported again on every call.
 */
#include "feed/CurlLibrary.h"

#include "feed/IdHTTP.h"
#include "platform/SharedLibrary.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace lumivane {

namespace {

// The name libcurl's interface has had since version 7.16.
constexpr const char* kCurlSoname = "libcurl.so.4";

// The field's own type sets the cast, so the compiler cannot tell when a name and its field do not
// match; the pairs must be kept right by hand.
template <typename Function>
void Resolve(const SharedLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.Symbol(name));
}

CurlFunctions Load() {
    // Never unloaded: the process keeps it until it ends.
    static const SharedLibrary library(kCurlSoname);
    CurlFunctions f{};
    Resolve(library, "curl_global_init", f.global_init);
    Resolve(library, "curl_easy_init", f.easy_init);
    Resolve(library, "curl_easy_setopt", f.easy_setopt);
    Resolve(library, "curl_easy_getinfo", f.easy_getinfo);
    Resolve(library, "curl_easy_cleanup", f.easy_cleanup);
    Resolve(library, "curl_easy_strerror", f.easy_strerror);
    Resolve(library, "curl_multi_init", f.multi_init);
    Resolve(library, "curl_multi_add_handle", f.multi_add_handle);
    Resolve(library, "curl_multi_perform", f.multi_perform);
    Resolve(library, "curl_multi_info_read", f.multi_info_read);
    Resolve(library, "curl_multi_poll", f.multi_poll);
    Resolve(library, "curl_multi_remove_handle", f.multi_remove_handle);
    Resolve(library, "curl_multi_cleanup", f.multi_cleanup);
    Resolve(library, "curl_slist_append", f.slist_append);
    Resolve(library, "curl_slist_free_all", f.slist_free_all);
    Resolve(library, "curl_url", f.url);
    Resolve(library, "curl_url_set", f.url_set);
    Resolve(library, "curl_url_get", f.url_get);
    Resolve(library, "curl_url_cleanup", f.url_cleanup);
    Resolve(library, "curl_free", f.free);
    return f;
}

} // namespace

const CurlFunctions& Curl() {
    static std::once_flag once;
    static CurlFunctions functions{};
    static std::string failure;
    // The error is caught inside the callback because one that left it would keep the flag unset
    // and make the next call load again. call_once also lets other threads read both results
    // without a lock.
    std::call_once(once, [] {
        try {
            functions = Load();
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    });
    if (!failure.empty())
        throw EIdHTTPException("HTTP library unavailable: " + failure);
    return functions;
}

} // namespace lumivane
