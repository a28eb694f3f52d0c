#pragma once

#include <string>

namespace lumivane {

// The scheme of an address ("http" of "http://host/"), empty when it has none.
std::string SchemeOf(const std::string& url);

// The address without user name and password: the client never sends credentials, also not
// those written into an address. Addresses without any, or that do not parse, stay as given.
std::string WithoutCredentials(const std::string& url);

// Host and port of an address, for messages: "example.com:8080", the scheme's port when none is
// written; the address itself when it does not parse.
std::string HostAndPortOf(const std::string& url);
// The host alone ("example.com").
std::string HostOf(const std::string& url);

} // namespace lumivane
