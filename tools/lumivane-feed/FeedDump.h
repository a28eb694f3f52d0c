#pragma once

#include "DumpTree.h"

#include <exception>

namespace lumivane {
class TSimpleFeed;
}

namespace lumivane::feeddump {

// The feed's model as a tree: kind, version, channel, items and, when `error` is given, the
// error's class and message. Optional parts the feed did not carry are left out.
DumpNode DumpFeed(const TSimpleFeed& feed, const std::exception* error);

// The class name of an error, without this program's namespace ("EDOMParseError").
std::string ErrorClassName(const std::exception& error);

} // namespace lumivane::feeddump
