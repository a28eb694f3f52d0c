#pragma once

#include "DumpWriter.h"

#include <exception>
#include <string>

namespace lumivane {
class TSimpleFeed;
}

namespace lumivane::feeddump {

// Writes the feed's model: kind, version, channel, items and, when `error` is given, the error's
// class and message. Optional parts the feed did not carry are left out.
void DumpFeed(DumpWriter& out, const TSimpleFeed& feed, const std::exception* error);

// The class name of an error, without this program's namespace ("EDOMParseError").
std::string ErrorClassName(const std::exception& error);

} // namespace lumivane::feeddump
