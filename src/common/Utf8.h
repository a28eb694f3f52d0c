#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumivane {

// Lengths and cuts of text count Unicode code points; no function here
// ever splits a UTF-8 sequence.
bool IsValidUtf8(std::string_view text);
// A byte inside a UTF-8 sequence, never the first of a character.
constexpr bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
// Length of the well-formed UTF-8 sequence at the start of `text` with its
// code point, or 0 when it is not one (stray continuation byte, overlong
// form, surrogate, beyond U+10FFFF, cut short).
std::size_t DecodeUtf8Sequence(std::string_view text, char32_t& codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
std::size_t CodePointCount(std::string_view text);
// The first `count` code points of the text (all of it when shorter).
std::string_view FirstCodePoints(std::string_view text, std::size_t count);
// Text in windows-1252 (the usual 8-bit code page of Western Windows
// systems) as UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

} // namespace lumivane
