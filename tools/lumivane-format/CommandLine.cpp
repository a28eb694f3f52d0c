/*
 * Turns the arguments of the format tool into a FormatToolOptions value and holds its usage and
 * help texts. ParseFormatToolArguments reads options from the front until the first format or
 * "--", then takes the rest as formats. ParseMoment reads a date and time strictly from left to
 * right with small helpers that share one position. Bad arguments are reported by throwing
 * std::invalid_argument, while ParseMoment itself answers with an empty optional.
 */
#include "CommandLine.h"

#include <cctype>
#include <stdexcept>

namespace lumivane {

const char* const FormatToolUsage =
    "usage: lumivane-format [--at YYYY-MM-DDThh:mm:ss[.zzz]] [--zone NAME] [--locale de|system] "
    "[--raw] FORMAT...\n";

const char* const FormatToolHelp =
    "Prints, one line per FORMAT, the text a clock window shows for it.\n"
    "\n"
    "  --at MOMENT     format for this local moment, YYYY-MM-DDThh:mm:ss with an\n"
    "                  optional fraction .z to .zzz (default: now)\n"
    "  --zone NAME     show the time of this zone of the system's zone database,\n"
    "                  such as Asia/Tokyo, as a clock window with that zone does;\n"
    "                  --at and countdown targets are then moments in that zone\n"
    "                  (default: the system's zone)\n"
    "  --locale NAME   de: German regional settings; system: the user's\n"
    "                  LC_TIME and LC_NUMERIC (default)\n"
    "  --raw           print the text as the window receives it, every \"&\"\n"
    "                  doubled; without it, what the window draws: \"&&\" as \"&\",\n"
    "                  a single \"&\" (which underlines the next character) left out\n"
    "  --help          show this text\n"
    "  --              end of options; later arguments are formats even when\n"
    "                  they begin with \"-\"\n"
    "\n"
    "A FORMAT of \"-\" reads one format per line from standard input; every\n"
    "line, empty ones included, gives exactly one line of output. Lines end at\n"
    "a line feed; a carriage return before it belongs to the format. A line may\n"
    "hold up to 16384 bytes (the settings file keeps formats of up to 2047\n"
    "characters); a longer one ends the program with exit status 1.\n"
    "\n"
    "In formats and in the output a backslash, tab, carriage return and line\n"
    "feed are written \\\\, \\t, \\r and \\n. Any other backslash stands for\n"
    "itself: \\x is a backslash followed by x, and a backslash at the end of a\n"
    "format is one backslash (printed as \\\\).\n"
    "\n"
    "$winamp$ shows the song of the first playing media player on the session\n"
    "bus, $cpu$ the load of the first processor over about 0.2 seconds.\n"
    "\n"
    "Exit status: 0 done, 1 a format could not be expanded, the input not\n"
    "read or the zone is unknown, 2 bad arguments.\n";

namespace {

// Reads `count` digits at `pos` and moves past them; -1 when they are not there.
int Digits(const std::string& text, std::size_t& pos, std::size_t count) {
    // Checked up front, so the loop can index without looking at the end again. When a character
    // is not a digit, the position stays on it, after the digits already read.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t end = pos + count; pos < end; ++pos) {
        if (!std::isdigit(static_cast<unsigned char>(text[pos])))
            return -1;
        value = value * 10 + (text[pos] - '0');
    }
    return value;
}

// Moves the position only on a match, so it can also test for an optional character, as
// ParseMoment does with the fraction's point.
bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// The value of an option given as "--name value" or "--name=value".
std::string OptionValue(const std::vector<std::string>& arguments, std::size_t& index,
                        const std::string& name) {
    const std::string& argument = arguments[index];
    // IsOption has already matched the name, so the character after it, if there is one, is "=".
    // "--zone=" therefore gives an empty value, which is not the same as a missing one.
    if (argument.size() > name.size() && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    if (index + 1 >= arguments.size())
        throw std::invalid_argument(name + " needs a value");
    // Moves the caller's index onto the value, and the caller's loop then steps past it. The value
    // is taken even if it begins with "-".
    return arguments[++index];
}

// Asking for the end of the argument or "=" after the name keeps "--attach" from passing as
// "--at".
bool IsOption(const std::string& argument, const std::string& name) {
    return argument == name || argument.starts_with(name + "=");
}

} // namespace

std::optional<LocalDateTime> ParseMoment(const std::string& text) {
    LocalDateTime moment;
    std::size_t pos = 0;
    moment.year = Digits(text, pos, 4);
    // The && chain stops at the first mismatch, and each step relies on the position left by the
    // one before, so the order is the layout of the text.
    const bool shaped = Expect(text, pos, '-') && (moment.month = Digits(text, pos, 2)) >= 0 &&
                        Expect(text, pos, '-') && (moment.day = Digits(text, pos, 2)) >= 0 &&
                        Expect(text, pos, 'T') && (moment.hour = Digits(text, pos, 2)) >= 0 &&
                        Expect(text, pos, ':') && (moment.minute = Digits(text, pos, 2)) >= 0 &&
                        Expect(text, pos, ':') && (moment.second = Digits(text, pos, 2)) >= 0;
    // The year needs its own check, because a short one can get through the chain: in
    // "202-05-28T14:12:00" Digits fails at the first "-" and leaves the position there, so the
    // separator still matches.
    if (!shaped || moment.year < 0)
        return std::nullopt;
    moment.millisecond = 0;
    if (Expect(text, pos, '.')) {
        // Everything after the point has to be the fraction, one to three digits long, so a point
        // with nothing behind it is refused.
        const std::size_t fraction = text.size() - pos;
        if (fraction < 1 || fraction > 3)
            return std::nullopt;
        moment.millisecond = Digits(text, pos, fraction);
        // Scales to milliseconds: ".5" is read as 5 and becomes 500, ".25" becomes 250. A -1 from
        // Digits stays negative here and is caught below.
        for (std::size_t i = fraction; i < 3; ++i)
            moment.millisecond *= 10;
    }
    // The position check catches text left over after the seconds, such as a zone letter. Digits
    // alone would allow a month of 99, so the ranges are left to IsValidDateTime.
    if (pos != text.size() || moment.millisecond < 0 || !IsValidDateTime(moment))
        return std::nullopt;
    return moment;
}

// Options count only before the first format; after it, even "--raw" is a format. When an option
// is repeated, the last value stands.
FormatToolOptions ParseFormatToolArguments(const std::vector<std::string>& arguments) {
    FormatToolOptions options;
    std::size_t index = 0;
    for (; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--") {
            // Steps over the "--" itself, so that it does not become a format.
            ++index;
            break;
        }
        // A lone "-" is a format and ends the options, like anything that does not begin with "-".
        if (argument == "-" || !argument.starts_with("-"))
            break;
        if (argument == "--raw") {
            options.Raw = true;
        } else if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else if (IsOption(argument, "--at")) {
            // From here on index may point at the value, but argument still refers to the option
            // itself.
            const std::string value = OptionValue(arguments, index, "--at");
            options.At = ParseMoment(value);
            if (!options.At)
                throw std::invalid_argument("bad moment for --at: " + value);
        } else if (IsOption(argument, "--zone")) {
            options.Zone = OptionValue(arguments, index, "--zone");
        } else if (IsOption(argument, "--locale")) {
            const std::string value = OptionValue(arguments, index, "--locale");
            if (value != "de" && value != "system")
                throw std::invalid_argument("unknown locale: " + value + " (de or system)");
            options.Locale = value == "de" ? ToolLocale::German : ToolLocale::System;
        } else {
            throw std::invalid_argument("unknown option: " + argument);
        }
    }
    // Index is now at the first format, or at the end if there is none, which gives an empty list.
    options.Formats.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index), arguments.end());
    // --help is enough without a format. Parsing does not stop at it, though, so an unknown option
    // later on still throws.
    if (options.Formats.empty() && !options.Help)
        throw std::invalid_argument("no FORMAT given");
    return options;
}

} // namespace lumivane
