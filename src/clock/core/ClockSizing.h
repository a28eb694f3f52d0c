#pragma once

#include <functional>
#include <string>

namespace lumivane {

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Measures a text as one line in the window's font.
using MeasureOneLine = std::function<TextExtent(const std::string& text)>;

// The size a window wants for its formatted text: the text's extent plus a
// margin of 100, and for several lines (CR LF) the width of the longest
// line in underscores and the height of all lines.
TextExtent WantedWindowSize(const std::string& text, const MeasureOneLine& measure);

// The clock window's size only grows: it keeps the largest size it ever
// needed. Each dimension is set when the wanted one is at least the largest
// so far.
class GrowOnlySize {
public:
    struct Change {
        bool setWidth = false;
        bool setHeight = false;
        TextExtent size;
    };

    Change Apply(const TextExtent& wanted);
    void Reset() { FMaxWidth = FMaxHeight = 0; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }

private:
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

// The size a window takes when it is created or its font changes: the
// text's extent as one line plus 15 and 40.
TextExtent CreationWindowSize(const std::string& text, const MeasureOneLine& measure);

} // namespace lumivane
