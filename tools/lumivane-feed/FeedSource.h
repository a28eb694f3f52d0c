#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace lumivane::feeddump {

// The source could not be read, or holds more than the limit; what() is one line for the user.
class ESourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text of the form scheme:// is an address; everything else names a file ("-": standard input).
bool IsAddress(const std::string& source);

// The bytes of a file or of standard input, at most `limit` of them: a larger source, a
// directory or an unreadable file raise ESourceError. Devices that never end (/dev/zero) stop at
// the limit like any other source.
std::string ReadFeedSource(const std::string& source, std::size_t limit);

} // namespace lumivane::feeddump
