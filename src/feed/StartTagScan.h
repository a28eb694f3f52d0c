#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lumivane {

// libxml2 checks each attribute of a start tag against all earlier ones of that tag, so a tag
// with a few hundred thousand attributes keeps it busy for minutes before any callback could
// intervene. This scan looks at the raw document first, in the encoding it will be read in.

// The line of the first start tag in the document that holds more than `limit` attributes
// (namespace declarations included), or nothing.
std::optional<std::size_t> LineOfCrowdedStartTag(std::string_view document, std::size_t limit);

// The same for UTF-8 text that is parsed as content, such as an entity's replacement text.
std::optional<std::size_t> LineOfCrowdedStartTagInUtf8(std::string_view text, std::size_t limit);

} // namespace lumivane
