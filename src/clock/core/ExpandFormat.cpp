#include "clock/core/ExpandFormat.h"

#include "clock/core/Countdown.h"
#include "clock/core/FormatDateTime.h"
#include "clock/core/ShortCut.h"
#include "clock/core/TextReplace.h"

#include <algorithm>
#include <string_view>

namespace lumivane {

namespace {

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

// Replaces every `marker` by the quoted value, asking the provider only
// when the marker occurs and only once.
template <typename Provider>
void ReplaceVariable(std::string& text, std::string_view marker, Provider provide) {
    if (Contains(text, marker))
        ReplaceAll(text, marker, Quoted(provide()));
}

} // namespace

bool IsBlankFormat(const std::string& format) {
    return std::all_of(format.begin(), format.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The order matters and is part of what users rely on: a value inserted by
// an earlier step is open to the later ones (an "&" in a song title is
// doubled, the cut counts the quotes), and the quotes keep every value away
// from the date formatter.
std::string ExpandFormat(const std::string& format, const LocalDateTime& now,
                         const TFormatSettings& settings, IVariableProviders& providers,
                         const TimeZone& zone) {
    if (IsBlankFormat(format))
        return format;
    std::string text = format;
    ReplaceVariable(text, "$winamp$", [&] { return providers.GetWinampTitle(); });
    if (Contains(text, "$news$"))
        text = providers.ExpandNews(text, now);
    if (Contains(text, "$countdown$"))
        text = ExpandCountdown(text, now, zone);
    ReplaceVariable(text, "$uptime$", [&] { return providers.GetUptime(); });
    ReplaceVariable(text, kCpuMarker, [&] { return providers.GetCpuUsage(); });
    ReplaceVariable(text, "$ram_total$", [&] { return providers.GetRamTotal(); });
    ReplaceVariable(text, "$ram_available$", [&] { return providers.GetRamAvailable(); });
    ReplaceAll(text, "$line_break$", "\r\n");
    ReplaceAll(text, "&", "&&");
    if (Contains(text, "$short$"))
        text = ApplyShort(text);
    return FormatDateTime(text, now, settings);
}

bool FormatShowsCpuUsage(std::string_view format) {
    return format.find(kCpuMarker) != std::string_view::npos;
}

} // namespace lumivane
