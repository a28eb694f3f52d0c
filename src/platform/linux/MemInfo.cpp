/*
 * Turns the text of /proc/meminfo into total and available bytes. ReadMemoryStatus passes the
 * fixed path to ReadMemInfoFile, which opens it and hands the stream to ParseMemInfo; ValueOf then
 * tests each line against the keys still without a value. Sums and unit conversions stop at the
 * largest 64-bit number instead of wrapping, and an unreadable file gives a default status rather
 * than an exception.
 */
#include "platform/linux/MemInfo.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

namespace lumivane {

namespace {

constexpr std::uint64_t MaxValue = std::numeric_limits<std::uint64_t>::max();

// Compares before adding, because the unsigned sum itself would wrap: with b = 10, an a above
// MaxValue - 10 gives MaxValue.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > MaxValue - b ? MaxValue : a + b;
}

// "MemTotal:       16333852 kB" -> bytes. Lines of other keys or without a
// number give nothing.
std::optional<std::uint64_t> ValueOf(std::string_view line, std::string_view key) {
    // The colon must follow the key directly, so a longer key with the same start does not match.
    // The size test comes first to keep line[key.size()] in range.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
        return std::nullopt;
    std::string_view rest = line.substr(key.size() + 1);
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    // from_chars does not skip blanks itself.
    rest.remove_prefix(start);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error == std::errc::result_out_of_range)
        return MaxValue;
    if (error != std::errc())
        return std::nullopt;
    const std::string_view unit(end, rest.data() + rest.size() - end);
    if (unit.find("kB") == std::string_view::npos)
        return value; // a plain count of bytes
    // 16333852 kB becomes 16725864448 bytes.
    return value > MaxValue / 1024 ? MaxValue : value * 1024;
}

} // namespace

TMemoryStatus ParseMemInfo(std::istream& text) {
    std::optional<std::uint64_t> total, available, free, buffers, cached;
    const std::pair<std::string_view, std::optional<std::uint64_t>*> wanted[] = {
        {"MemTotal", &total},
        {"MemAvailable", &available},
        {"MemFree", &free},
        {"Buffers", &buffers},
        {"Cached", &cached}};
    std::string line;
    while (std::getline(text, line)) {
        // The first value found for a key stays; later lines with that key are ignored.
        for (const auto& [key, target] : wanted)
            if (!*target)
                if (auto value = ValueOf(line, key))
                    *target = value;
    }
    TMemoryStatus status;
    status.TotalBytes = total.value_or(0);
    status.AvailableBytes =
        available ? *available
                  : SaturatingAdd(SaturatingAdd(free.value_or(0), buffers.value_or(0)),
                                  cached.value_or(0));
    return status;
}

TMemoryStatus ReadMemInfoFile(const std::string& path) {
    try {
        std::ifstream file(path);
        if (!file)
            return {};
        return ParseMemInfo(file);
    } catch (...) {
        return {}; // the memory variables show 0 + 1 rather than stop the clock
    }
}

TMemoryStatus ReadMemoryStatus() {
    return ReadMemInfoFile("/proc/meminfo");
}

} // namespace lumivane
