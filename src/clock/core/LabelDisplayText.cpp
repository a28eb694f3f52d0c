/*
 * Turns a label's raw text into the text drawn and the positions to underline. LayoutLabelText
 * does the scan, and the other two functions build on it, so drawn and read text follow the same
 * "&" rules.
 */
#include "clock/core/LabelDisplayText.h"

#include "common/Utf8.h"

namespace lumivane {

TLabelDisplay LayoutLabelText(const std::string& text) {
    TLabelDisplay display;
    display.Text.reserve(text.size());
    std::size_t characters = 0; // code points in display.Text so far
    bool underlineNext = false;
    // "a&&&b" gives "a&b" with position 2 underlined: the first two "&" make a pair, the third
    // marks the "b".
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '&') {
            if (pos + 1 < text.size() && text[pos + 1] == '&') {
                display.Text += '&';
                ++characters;
                pos += 2;
            } else {
                underlineNext = true;
                ++pos;
            }
            continue;
        }
        const std::size_t length = FirstCodePoints(std::string_view(text).substr(pos), 1).size();
        if (underlineNext)
            display.Underlined.push_back(characters);
        underlineNext = false;
        display.Text.append(text, pos, length);
        ++characters;
        pos += length;
    }
    return display;
}

std::string LabelDisplayText(const std::string& text) {
    return LayoutLabelText(text).Text;
}

std::string LabelReadText(const std::string& text) {
    std::string read;
    read.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        // On the last line `end` is npos, and substr cuts the oversized count at the end of the
        // text.
        const std::size_t end = text.find("\r\n", start);
        for (const char c : LabelDisplayText(text.substr(start, end - start)))
            if (static_cast<unsigned char>(c) >= 0x20)
                read += c;
        if (end == std::string::npos)
            return read;
        read += '\n';
        start = end + 2;
    }
}

} // namespace lumivane
