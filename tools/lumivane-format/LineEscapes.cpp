/*
 * Converts between raw text and its one-line escaped form in one pass each way; decoding an
 * encoded text gives back the original.
 */
#include "LineEscapes.h"

namespace lumivane {

std::string DecodeLineEscapes(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        // The '\0' past the end matches no escape, so a final backslash is copied as it stands.
        const char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
        if (line[pos] != '\\' || (next != '\\' && next != 't' && next != 'r' && next != 'n')) {
            text += line[pos];
            continue;
        }
        text += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
        // Consumes the pair's second character, so two backslashes and an n give one backslash and
        // n, not a line feed.
        ++pos;
    }
    return text;
}

std::string EncodeLineEscapes(std::string_view text) {
    std::string line;
    // Only a starting capacity: text with more escapes makes the string grow.
    line.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\n':
            line += "\\n";
            break;
        default:
            line += c;
        }
    }
    return line;
}

} // namespace lumivane
