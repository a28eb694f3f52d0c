#pragma once

#include <string>
#include <string_view>

namespace lumivane::feeddump {

// Feed text is outside input: it may hold invalid UTF-8 and control characters that a terminal
// would act on. Both writers pass every text through one of these.

// The text as a JSON string literal, quotes included. Invalid UTF-8 becomes U+FFFD; control
// characters (C0, DEL, C1) are escaped.
std::string JsonQuoted(std::string_view text);
void AppendJsonQuoted(std::string& out, std::string_view text);

// The text for a terminal: invalid UTF-8 becomes U+FFFD, line breaks and tabs stay, every other
// control character is shown as an escape (\x1B, \u009B).
std::string TerminalSafe(std::string_view text);
void AppendTerminalSafe(std::string& out, std::string_view text);

} // namespace lumivane::feeddump
