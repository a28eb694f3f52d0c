#include "clock/core/Countdown.h"

#include "clock/core/MarkerMatch.h"
#include "clock/core/TextReplace.h"
#include "common/DecimalInteger.h"
#include "common/Instant.h"

#include <optional>
#include <string_view>

namespace lumivane {

namespace {

constexpr std::string_view kCountdownMarker = "$countdown$";

// Cuts the text before the first `separator` off `rest` and drops the
// separator; no value when the separator is missing.
std::optional<std::string_view> TakeField(std::string_view& rest, char separator) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = rest.substr(0, at);
    rest.remove_prefix(at + 1);
    return field;
}

bool TakeNumber(std::string_view& rest, char separator, int& number) {
    const auto field = TakeField(rest, separator);
    if (!field)
        return false;
    const auto value = ParseDecimalInteger(*field);
    // Far beyond any calendar field, so the check of the date still rejects
    // it, yet safe to hold in an int.
    constexpr long long kLimit = 1000000;
    if (!value || *value < -kLimit || *value > kLimit)
        return false;
    number = static_cast<int>(*value);
    return true;
}

// The moment written in a marker, "D.M.YYYY-h:m:s", if it exists.
std::optional<LocalDateTime> TargetOf(std::string_view marker) {
    std::string_view rest = marker.substr(kCountdownMarker.size());
    LocalDateTime target;
    const bool read = TakeNumber(rest, '.', target.day) && TakeNumber(rest, '.', target.month) &&
                      TakeNumber(rest, '-', target.year) && TakeNumber(rest, ':', target.hour) &&
                      TakeNumber(rest, ':', target.minute) && TakeNumber(rest, '$', target.second);
    if (!read || !IsValidDateTime(target))
        return std::nullopt;
    return target;
}

void AppendTwoDigits(std::string& text, unsigned long long value) {
    if (value < 10)
        text += '0';
    text += std::to_string(value);
}

// "HH:MM:SS", or "DD:HH:MM:SS" from one whole day on.
std::string SpanText(unsigned long long seconds) {
    const unsigned long long days = seconds / 86400;
    std::string text;
    if (days > 0) {
        AppendTwoDigits(text, days);
        text += ':';
    }
    AppendTwoDigits(text, seconds / 3600 % 24);
    text += ':';
    AppendTwoDigits(text, seconds / 60 % 60);
    text += ':';
    AppendTwoDigits(text, seconds % 60);
    return text;
}

} // namespace

std::string ExpandCountdown(const std::string& text, const LocalDateTime& now,
                            const TimeZone& zone) {
    std::string working = text;
    // Markers are looked up in the text as given; their replacements never
    // hold a "$", so they cannot form new markers.
    std::size_t from = 0;
    while (const auto match = FindMarker(text, kCountdownMarker, from)) {
        from = match->end;
        const std::string_view marker =
            std::string_view(text).substr(match->begin, match->end - match->begin);
        const auto target = TargetOf(marker);
        if (!target)
            continue;
        // Real time, so the value runs on through a change to or from summer
        // time without a jump.
        const unsigned long long seconds =
            static_cast<unsigned long long>(MillisecondsBetween(now, *target, zone)) / 1000;
        ReplaceAll(working, marker, "\"" + SpanText(seconds) + "\"");
    }
    return working;
}

} // namespace lumivane
