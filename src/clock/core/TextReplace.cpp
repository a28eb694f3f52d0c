/*
 * Replaces text by building a separate string and moving it in at the end, so both views may point
 * into the text being changed.
 */
#include "clock/core/TextReplace.h"

namespace lumivane {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    // An empty search text would match without advancing, and the loop would never end.
    if (from.empty() || at == std::string::npos)
        return;
    std::string result;
    result.reserve(text.size() + to.size());
    std::size_t copied = 0;
    for (; at != std::string::npos; at = text.find(from, copied)) {
        result.append(text, copied, at - copied);
        result.append(to);
        copied = at + from.size();
    }
    result.append(text, copied);
    text = std::move(result);
}

} // namespace lumivane
