#pragma once

#include <curl/curl.h>

namespace lumivane {

// The functions of libcurl that the HTTP client uses. The library is loaded
// when they are first asked for, not when the program starts: together
// with the TLS, SSH, LDAP and Kerberos libraries it pulls in, it costs a
// clock that fetches no feed some megabytes.
struct CurlFunctions {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
};

// Loads libcurl once, from any thread. Throws EIdHTTPException ("HTTP
// library unavailable: ...") when the library or one of its functions is
// missing, at every call.
const CurlFunctions& Curl();

} // namespace lumivane
