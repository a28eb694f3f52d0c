/*
 * Makes text fit for a JSON literal or a terminal. Both forms share CopyPlainRuns, which copies
 * printable ASCII in whole runs and hands each other character, decoded from UTF-8, to a callback
 * that decides how to write it. The Append functions add to a string the caller owns, and the
 * returning versions are thin wrappers around them.
 */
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

// The length of the leading run of printable ASCII that is written as it is (for JSON, without
// quotes and backslashes).
std::size_t PlainAsciiRun(std::string_view text, bool json) {
    std::size_t length = 0;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as less than 0x20;
        // the cast keeps the comparisons right.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || (json && (c == '"' || c == '\\')))
            break;
        ++length;
    }
    return length;
}

// Copies the runs of plain ASCII and calls emit(codePoint) for every other character, U+FFFD for
// each byte that starts no valid sequence.
template <typename Emit>
void CopyPlainRuns(std::string& out, std::string_view text, bool json, Emit emit) {
    while (!text.empty()) {
        const std::size_t plain = PlainAsciiRun(text, json);
        out.append(text.data(), plain);
        text.remove_prefix(plain);
        if (text.empty())
            break;
        char32_t cp = 0;
        std::size_t length = DecodeUtf8Sequence(text, cp);
        // Skipping a single byte lets decoding resume at the next one: the bytes FF FE 61 give two
        // replacement characters and then "a". It also guarantees progress, so the loop ends.
        if (length == 0) {
            cp = kReplacement;
            length = 1;
        }
        text.remove_prefix(length);
        emit(cp);
    }
}

} // namespace

std::string JsonQuoted(std::string_view text) {
    std::string out;
    AppendJsonQuoted(out, text);
    return out;
}

void AppendJsonQuoted(std::string& out, std::string_view text) {
    out += '"';
    // With json set, quotes and backslashes end a plain run and so reach the switch below.
    CopyPlainRuns(out, text, true, [&out](char32_t cp) {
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
}

std::string TerminalSafe(std::string_view text) {
    std::string out;
    AppendTerminalSafe(out, text);
    return out;
}

void AppendTerminalSafe(std::string& out, std::string_view text) {
    CopyPlainRuns(out, text, false, [&out](char32_t cp) {
        if (cp == '\n' || cp == '\t' || !IsControl(cp)) {
            AppendUtf8(out, cp);
        } else {
            // Two digits are enough for ASCII controls, as in \x1B or \x7F; those from 0x80 to
            // 0x9F are shown as code points, because \x9B would look like a raw byte.
            out += Hex(cp < 0x80 ? "\\x%02X" : "\\u%04X", cp);
        }
    });
}

} // namespace lumivane::feeddump
