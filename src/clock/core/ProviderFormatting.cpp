#include "clock/core/ProviderFormatting.h"

#include "common/Utf8.h"

#include <algorithm>
#include <charconv>

namespace lumivane {

namespace {

std::string TwoDigits(std::uint64_t value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

} // namespace

std::string FormatUptime(std::uint64_t milliseconds) {
    const std::uint64_t seconds = milliseconds / 1000;
    std::string text = TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
                       TwoDigits(seconds % 60);
    const std::uint64_t days = seconds / 86400;
    if (days > 0)
        text = TwoDigits(days) + ":" + text;
    return text;
}

std::string FormatRamMiB(std::uint64_t bytes) {
    return std::to_string((bytes >> 20) + 1);
}

std::string FormatCpuUsage(double fraction, const std::string& decimalSeparator) {
    // "!(fraction > 0)" also catches NaN and -0.0, which would print a sign.
    const double percent = !(fraction > 0.0) ? 0.0 : std::min(fraction, 1.0) * 100.0;
    // to_chars ignores the C library's locale, which a GUI toolkit may have
    // switched to the user's; the separator is put in explicitly instead.
    char digits[16];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2);
    std::string number(digits, result.ptr);
    const auto point = number.find('.');
    if (point != std::string::npos)
        number.replace(point, 1, decimalSeparator);
    const std::size_t width = CodePointCount(number);
    if (width < 5)
        number.insert(0, 5 - width, ' ');
    return number + "%";
}

std::string WinampTitleFromWindowTitle(const std::string& windowTitle) {
    if (windowTitle.empty() || windowTitle.back() == ']')
        return {};
    const auto dot = windowTitle.find('.');
    // The 1-based position of the dot in characters, then one more for the
    // space that follows it; without a dot only the first character goes.
    const std::size_t dropped =
        dot == std::string::npos ? 1
                                 : CodePointCount(std::string_view(windowTitle).substr(0, dot)) + 2;
    std::string_view rest(windowTitle);
    rest.remove_prefix(FirstCodePoints(rest, dropped).size());
    const std::size_t length = CodePointCount(rest);
    if (length >= 9)
        rest = FirstCodePoints(rest, length - 9);
    return std::string(rest);
}

} // namespace lumivane
