#include "SafeText.h"

#include "common/Utf8.h"

#include <cstdio>

namespace lumivane::feeddump {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

std::string Hex(const char* format, char32_t cp) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(cp));
    return buffer;
}

// Calls emit(codePoint) for each character, U+FFFD for each byte that starts no valid sequence.
template <typename Emit> void ForEachCodePoint(std::string_view text, Emit emit) {
    while (!text.empty()) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8Sequence(text, cp);
        if (length == 0) {
            cp = kReplacement;
            length = 1;
        }
        emit(cp);
        text.remove_prefix(length);
    }
}

} // namespace

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    ForEachCodePoint(text, [&](char32_t cp) {
        switch (cp) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (IsControl(cp)) {
                out += Hex("\\u%04x", cp);
            } else {
                AppendUtf8(out, cp);
            }
        }
    });
    out += '"';
    return out;
}

std::string TerminalSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t cp) {
        if (cp == '\n' || cp == '\t' || !IsControl(cp)) {
            AppendUtf8(out, cp);
        } else {
            out += Hex(cp < 0x80 ? "\\x%02X" : "\\u%04X", cp);
        }
    });
    return out;
}

} // namespace lumivane::feeddump
