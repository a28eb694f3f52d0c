// libFuzzer target: any bytes as a clock window's format, with every variable's value taken
// from the input too (the song title, the headline, the uptime, the load, the memory, the
// decimal separator, the moment; countdown targets and cut lengths are in the format), expand to a
// text without a crash, a hang or a leak. Text that came in as valid UTF-8 leaves as valid UTF-8
// (no cut splits a character) and never longer than the formatter's cap.

#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/FormatSettings.h"
#include "clock/core/LabelDisplayText.h"
#include "clock/core/NewsCache.h"
#include "common/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>

namespace {

using namespace lumivane;

constexpr std::size_t kMaxShownCodePoints = 256;

int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

LocalDateTime Moment(FuzzedDataProvider& input) {
    LocalDateTime now;
    now.year = input.ConsumeIntegralInRange(1, 9999);
    now.month = input.ConsumeIntegralInRange(1, 12);
    now.day = input.ConsumeIntegralInRange(1, DaysIn(now.year, now.month));
    now.hour = input.ConsumeIntegralInRange(0, 23);
    now.minute = input.ConsumeIntegralInRange(0, 59);
    now.second = input.ConsumeIntegralInRange(0, 59);
    now.millisecond = input.ConsumeIntegralInRange(0, 999);
    return now;
}

} // namespace

// The input is the format, then the song title, the headline and the decimal separator, each
// ended by a NUL byte; what follows gives the numbers. A seed of a format alone is a format
// with empty values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto field = [&rest] {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        const std::string value(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return value;
    };
    const std::string format = field();
    const std::string title = field();
    const std::string headline = field();
    const std::string separator = field();
    FuzzedDataProvider input(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    const double load = input.ConsumeFloatingPoint<double>();
    const std::uint64_t uptime = input.ConsumeIntegral<std::uint64_t>();
    const TMemoryStatus memory{input.ConsumeIntegral<std::uint64_t>(),
                               input.ConsumeIntegral<std::uint64_t>()};
    const bool german = !input.ConsumeBool();
    const LocalDateTime now = Moment(input);

    // Every load of a pass answers at once with the headline.
    NewsCache* cache = nullptr;
    NewsCache news([&](std::uint64_t pass, std::vector<NewsRequest> requests) {
        for (std::size_t i = 0; i < requests.size(); ++i)
            cache->FinishLoad(pass, i, {NewsOutcome::Loaded, headline, {}, ""});
    });
    cache = &news;
    TVariableSources sources;
    sources.NowPlayingTitle = [&] { return title; };
    sources.CpuUsage = [&] { return load; };
    sources.ExpandNews = [&](const std::string& text, const LocalDateTime& at) {
        return news.ExpandNews(text, at);
    };
    sources.UptimeMilliseconds = [&] { return uptime; };
    sources.MemoryStatus = [&] { return memory; };
    sources.DecimalSeparator = separator;
    ClockVariableProviders providers(sources);
    static const TFormatSettings kGerman = TFormatSettings::German();
    static const TFormatSettings kSystem = TFormatSettings::FromSystemLocale();
    const TFormatSettings& settings = german ? kGerman : kSystem;

    const std::string shown = ExpandFormat(format, now, settings, providers);
    const TLabelDisplay display = LayoutLabelText(shown);
    const bool validIn = IsValidUtf8(format) && IsValidUtf8(title) && IsValidUtf8(headline) &&
                         IsValidUtf8(separator);
    if (validIn && !IsBlankFormat(format) &&
        (!IsValidUtf8(shown) || CodePointCount(shown) > kMaxShownCodePoints ||
         !IsValidUtf8(display.Text)))
        std::abort();
    return 0;
}
