/*
 * Checks, decodes, encodes, counts and cuts UTF-8. Two ways of reading a sequence live side by
 * side: validation goes through the strict DecodeUtf8Sequence, which refuses malformed forms,
 * while counting and cutting go through the lenient CodePointBytes, which moves past broken text
 * by at least one byte at a time. Encoding, including the conversion from windows-1252, goes
 * through AppendUtf8.
 */
#include "common/Utf8.h"

#include <array>

namespace lumivane {

namespace {

// Length of the sequence that starts with this byte, 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and lead bytes above 0xF4 would pass
    // U+10FFFF, so both fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Bytes of the code point at `pos`; a stray byte counts as one so that
// counting and cutting never loop or overrun on broken text.
std::size_t CodePointBytes(std::string_view text, std::size_t pos) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[pos]));
    if (length <= 1)
        return 1;
    std::size_t taken = 1;
    // Stops at the first byte that does not continue the sequence: E2 82 before "A" counts as one
    // code point of 2 bytes, and the "A" is counted on its own.
    while (taken < length && pos + taken < text.size() &&
           IsUtf8Continuation(static_cast<unsigned char>(text[pos + taken])))
        ++taken;
    return taken;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    char32_t codePoint = 0;
    while (!text.empty()) {
        const std::size_t length = DecodeUtf8Sequence(text, codePoint);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::size_t DecodeUtf8Sequence(std::string_view text, char32_t& codePoint) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // The smallest code point that needs this length; a result below it is an overlong form, such
    // as C0 80, which decodes to 0 and so misses the minimum 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsUtf8Continuation(byte(i)))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

// Does not check cp, so the caller must pass a code point that UTF-8 may encode.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CodePointBytes(text, pos))
        ++count;
    return count;
}

// The result is a view into `text`, so it must not outlive the caller's buffer.
std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken)
        pos += CodePointBytes(text, pos);
    return text.substr(0, pos);
}

std::string Windows1252ToUtf8(std::string_view text) {
    // 0x80..0x9F differ from ISO-8859-1; the five unassigned bytes map to
    // the C1 control of the same value, as Windows' own conversion does.
    static constexpr std::array<char32_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Outside this range the byte already is its code point: 0xE9 is U+00E9 and becomes C3 A9.
        if (byte >= 0x80 && byte <= 0x9F)
            AppendUtf8(out, kHigh[byte - 0x80]);
        else
            AppendUtf8(out, byte);
    }
    return out;
}

} // namespace lumivane
