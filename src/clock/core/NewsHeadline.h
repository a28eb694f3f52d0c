#pragma once

#include "feed/SimpleFeedTypes.h"

#include <string>
#include <string_view>

namespace lumivane {

// A feed title as one line of plain text: every line break (CR, LF, NEL,
// the Unicode line and paragraph separators) becomes one blank together
// with the blanks and tabs around it, and the ends are trimmed of blanks, so that a
// title written over several indented lines reads as a sentence.
std::string OneLineHeadline(std::string_view title);

// The title of the first item as one line; empty when there is no item.
std::string HeadlineOf(const TRSSItems& items);

} // namespace lumivane
