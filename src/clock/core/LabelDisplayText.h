#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumivane {

// What a clock window's label draws for its text: "&&" is one "&"; a single
// "&" is not drawn and underlines the character after it. A single "&" at
// the very end marks nothing and is dropped.
struct TLabelDisplay {
    std::string Text;
    // Positions in Text, counted in characters, of the underlined characters.
    std::vector<std::size_t> Underlined;

    friend bool operator==(const TLabelDisplay&, const TLabelDisplay&) = default;
};

TLabelDisplay LayoutLabelText(const std::string& text);
// Only the text of LayoutLabelText.
std::string LabelDisplayText(const std::string& text);
// The label's text as a screen reader reads it: each line (they end at a
// CR LF) as LayoutLabelText draws it, without the control characters that
// the label draws as nothing, and one line feed between lines.
std::string LabelReadText(const std::string& text);

} // namespace lumivane
