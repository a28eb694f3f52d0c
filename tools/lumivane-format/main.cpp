// lumivane-format: prints the text a clock window shows for a format.

#include "CommandLine.h"
#include "LineEscapes.h"
#include "ToolVariableSources.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/LabelDisplayText.h"
#include "common/TimeZone.h"
#include "platform/Utf8Locale.h"

#include <QCoreApplication>
#include <iostream>
#include <stdexcept>

namespace lumivane {
namespace {

enum class LineRead { Line, End, TooLong };

// The next line without its line feed, at most kMaxLineBytes of it: a source without line
// breaks (/dev/zero) must not fill the memory.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == kMaxLineBytes)
            return LineRead::TooLong;
        line += c;
    }
    return any ? LineRead::Line : LineRead::End;
}

class FormatTool {
public:
    FormatTool(const FormatToolOptions& options, const TimeZone& zone)
        : FOptions(options), FZone(zone),
          FSettings(options.Locale == ToolLocale::German ? TFormatSettings::German()
                                                         : TFormatSettings::FromSystemLocale()),
          FProviders(MakeToolVariableSources(FSettings.DecimalSeparator)) {}

    // Prints one line for the format; false when it could not be expanded
    // (the line is then empty).
    bool PrintLine(const std::string& escapedFormat) {
        bool expanded = true;
        std::string text;
        try {
            const std::string format = DecodeLineEscapes(escapedFormat);
            const LocalDateTime now = FOptions.At ? *FOptions.At : FZone.ReadingOf(NowLocal());
            text = ExpandFormat(format, now, FSettings, FProviders, FZone);
            if (!FOptions.Raw)
                text = LabelDisplayText(text);
        } catch (const std::exception& error) {
            std::cerr << "lumivane-format: " << error.what() << '\n';
            text.clear();
            expanded = false;
        }
        // Flushed line by line, so a program feeding formats one at a time
        // gets each answer at once.
        std::cout << EncodeLineEscapes(text) << '\n' << std::flush;
        return expanded;
    }

    int Run() {
        bool allExpanded = true;
        for (const std::string& format : FOptions.Formats) {
            if (format != "-") {
                allExpanded = PrintLine(format) && allExpanded;
                continue;
            }
            std::string line;
            for (std::size_t number = 1;; ++number) {
                const LineRead read = ReadLine(std::cin, line);
                if (read == LineRead::TooLong) {
                    std::cerr << "lumivane-format: standard input: line " << number
                              << " is longer than " << kMaxLineBytes << " bytes\n";
                    return 1;
                }
                if (read == LineRead::End)
                    break;
                allExpanded = PrintLine(line) && allExpanded;
            }
            if (std::cin.bad()) {
                std::cerr << "lumivane-format: cannot read standard input\n";
                allExpanded = false;
            }
            std::cin.clear();
        }
        return allExpanded ? 0 : 1;
    }

private:
    const FormatToolOptions& FOptions;
    TimeZone FZone;
    TFormatSettings FSettings;
    ClockVariableProviders FProviders;
};

} // namespace
} // namespace lumivane

int main(int argc, char** argv) {
    using namespace lumivane;
    FormatToolOptions options;
    try {
        options = ParseFormatToolArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "lumivane-format: " << error.what() << '\n' << FormatToolUsage;
        return 2;
    }
    if (options.Help) {
        std::cout << FormatToolUsage << '\n' << FormatToolHelp;
        return 0;
    }
    const auto zone = TimeZone::Named(options.Zone);
    if (!zone) {
        std::cerr << "lumivane-format: unknown time zone: " << options.Zone
                  << " (a name of the system's zone database, such as Europe/Berlin)\n";
        return 1;
    }
    // The session bus needs an application object; no display is opened.
    // A tool prints nothing but its own messages, whatever the locale.
    PreferUtf8CharacterType();
    QCoreApplication application(argc, argv);
    return FormatTool(options, *zone).Run();
}
