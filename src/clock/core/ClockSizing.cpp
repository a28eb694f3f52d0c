/*
 * Turns the measured extent of a clock's text into window sizes, through a measuring function the
 * caller supplies. One calculation allows for several lines, a second is a plain one-line
 * estimate, and a small class remembers the largest width and height, so that a shorter text does
 * not shrink them.
 */
#include "clock/core/ClockSizing.h"

#include "common/Utf8.h"

#include <algorithm>

namespace lumivane {

namespace {

constexpr int kMargin = 100;
constexpr int kLineOverlap = 40;

// Longest piece when the text is split at every CR; the LF that follows a
// CR counts with the next piece.
std::size_t LongestLineLength(const std::string& text) {
    // For "ab\r\ncd" the pieces are "ab" and LF plus "cd", so the result is 3, not 2.
    std::size_t longest = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t cr = text.find('\r', start);
        const std::string_view piece(text.data() + start,
                                     (cr == std::string::npos ? text.size() : cr) - start);
        longest = std::max(longest, CodePointCount(piece));
        if (cr == std::string::npos)
            return longest;
        start = cr + 1;
    }
}

} // namespace

TextExtent WantedWindowSize(const std::string& text, const MeasureOneLine& measure) {
    const TextExtent line = measure(text);
    TextExtent wanted{line.width + kMargin, line.height + kMargin};
    if (text.find("\r\n") != std::string::npos) {
        const int returns = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
        wanted.width = measure(std::string(LongestLineLength(text), '_')).width + kMargin;
        // The height already holds one margin, so each line brings its own and one more is added:
        // a line height of 80 with one CR gives 180 * 2 - 40 + 100 = 420.
        wanted.height = wanted.height * (returns + 1) - kLineOverlap * returns + kMargin;
    }
    return wanted;
}

GrowOnlySize::Change GrowOnlySize::Apply(const TextExtent& wanted) {
    Change change;
    change.size = wanted;
    // An equal width counts too, so the caller is told to set it again.
    if (wanted.width >= FMaxWidth) {
        change.setWidth = true;
        FMaxWidth = wanted.width;
    }
    if (wanted.height >= FMaxHeight) {
        change.setHeight = true;
        FMaxHeight = wanted.height;
    }
    return change;
}

TextExtent CreationWindowSize(const std::string& text, const MeasureOneLine& measure) {
    const TextExtent line = measure(text);
    return {line.width + 15, line.height + 40};
}

} // namespace lumivane
