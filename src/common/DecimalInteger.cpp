/*
 * Reads signed decimal text into a clamped number, giving no value for malformed input.
 */
#include "common/DecimalInteger.h"

#include <limits>

namespace lumivane {

std::optional<long long> ParseDecimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    constexpr long long kLimit = std::numeric_limits<long long>::max();
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Tested before multiplying, so nothing overflows; once at kLimit, value stays there.
        // 922337203685477580 still takes a 7, but an 8 clamps.
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace lumivane
