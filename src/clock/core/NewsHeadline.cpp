#include "clock/core/NewsHeadline.h"

#include "common/Ascii.h"

#include <array>

namespace lumivane {

namespace {

constexpr std::array<std::string_view, 5> kLineBreaks = {"\r", "\n", "\xC2\x85" /* NEL */,
                                                         "\xE2\x80\xA8" /* line separator */,
                                                         "\xE2\x80\xA9" /* paragraph separator */};

// The length of the line break at the start of `text`, or 0.
std::size_t LineBreakAt(std::string_view text) {
    for (std::string_view lineBreak : kLineBreaks)
        if (text.starts_with(lineBreak))
            return lineBreak.size();
    return 0;
}

} // namespace

std::string OneLineHeadline(std::string_view title) {
    std::string line;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= title.size();) {
        // The end of the title ends its last line.
        const std::size_t lineBreak = i < title.size() ? LineBreakAt(title.substr(i)) : 1;
        if (lineBreak == 0) {
            ++i;
            continue;
        }
        const std::string_view part = TrimmedAscii(title.substr(lineStart, i - lineStart), " \t");
        if (!part.empty()) {
            if (!line.empty())
                line += ' ';
            line += part;
        }
        i += lineBreak;
        lineStart = i;
    }
    return line;
}

std::string HeadlineOf(const TRSSItems& items) {
    return items.Count() > 0 ? OneLineHeadline(items[0].Title()) : std::string();
}

} // namespace lumivane
