#pragma once

#include <string>
#include <string_view>

namespace lumivane {

// Replaces every occurrence of `from` (not empty), left to right; the
// inserted text is not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

} // namespace lumivane
