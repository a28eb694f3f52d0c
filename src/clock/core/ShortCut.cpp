/*
 * Cuts a text to a length written inside the text itself. The count is read from the first marker,
 * then the markers are removed, and the cut comes last so that marker characters do not use up the
 * count: "$short$5$$Hello world" gives "Hello".
 */
#include "clock/core/ShortCut.h"

#include "clock/core/MarkerMatch.h"
#include "common/DecimalInteger.h"
#include "common/Utf8.h"

#include <optional>
#include <string_view>

namespace lumivane {

namespace {

constexpr std::string_view kShortMarker = "$short$";

// The count written after the first marker, up to the first "$$" after it.
std::string_view CountText(std::string_view text) {
    // Needs the marker to be present, since adding to npos would wrap around; ApplyShort checks
    // this first.
    const std::string_view rest = text.substr(text.find(kShortMarker) + kShortMarker.size());
    const std::size_t close = rest.find("$$");
    return close == std::string_view::npos ? std::string_view() : rest.substr(0, close);
}

std::string WithoutMarkers(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    while (const auto match = FindMarker(text, kShortMarker, copied)) {
        // Keeps the text between the end of the previous marker and the start of this one.
        result.append(text.substr(copied, match->begin - copied));
        copied = match->end;
    }
    result.append(text.substr(copied));
    return result;
}

} // namespace

std::string ApplyShort(const std::string& text) {
    if (text.find(kShortMarker) == std::string::npos)
        return text;
    const std::optional<long long> count = ParseDecimalInteger(CountText(text));
    std::string result = WithoutMarkers(text);
    if (!count)
        return result; // no integer: nothing is cut
    if (*count <= 0)
        return {};
    return std::string(FirstCodePoints(result, static_cast<std::size_t>(*count)));
}

} // namespace lumivane
