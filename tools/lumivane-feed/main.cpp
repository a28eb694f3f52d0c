// lumivane-feed: loads a feed from an address or a file the way the clock does and prints what
// the feed reader made of it.

#include "FeedDump.h"
#include "FeedSource.h"
#include "SafeText.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

using namespace lumivane;
using feeddump::ESourceError;
using feeddump::IsAddress;
using feeddump::ReadFeedSource;

constexpr std::size_t kMiB = 1024 * 1024;
// At this ceiling the limit is 1073741824 bytes, which still fits a 32-bit size_t after the
// multiplication in LimitOf.
constexpr std::size_t kMaxLimitMiB = 1024;

constexpr const char* kUsage =
    "usage: lumivane-feed [--json] [--max-mib=N] URL-or-FILE\n"
    "  URL-or-FILE  an http:// or https:// address, a file, or - for standard input\n";

constexpr const char* kHelp =
    "Loads the feed the way the clock does and prints what the feed reader made of it: the\n"
    "channel and every item, as text or, with --json, as one JSON object. A feed that fails to\n"
    "load is printed as far as it was read; the error goes to standard error (and into the\n"
    "JSON object) and the exit status is 1.\n"
    "\n"
    "  --json        print JSON instead of text\n"
    "  --max-mib=N   read at most N MiB (1 to 1024) from the address, file or standard input;\n"
    "                16 MiB when not given, the most the clock loads from an address\n"
    "  --help        print this text\n";

// What the command line asked for. The limit is in bytes, already converted from MiB, and applies
// to addresses and files alike.
struct Options {
    bool json = false;
    bool help = false;
    std::size_t limit = TIdHTTP::kDefaultMaxBodySize;
    std::string source;
};

std::optional<std::size_t> LimitOf(std::string_view text) {
    std::size_t mib = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mib);
    // The number must fill the whole text and lie in range: "16" gives 16777216, while "", "+16",
    // "16M", "0" and "1025" are refused. A number too large for size_t comes back as an error from
    // from_chars.
    if (error != std::errc() || end != text.data() + text.size() || mib < 1 || mib > kMaxLimitMiB)
        return std::nullopt;
    return mib * kMiB;
}

// Options and the source may come in any order. A second --json or a second source is refused,
// whereas a repeated --max-mib replaces the earlier limit. An empty result means the usage text
// and exit status 2.
std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    bool haveSource = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--json" && !options.json) {
            options.json = true;
        } else if (argument.starts_with("--max-mib=")) {
            // 10 is the length of "--max-mib=".
            const auto limit = LimitOf(argument.substr(10));
            if (!limit)
                return std::nullopt;
            options.limit = *limit;
        } else if (argument == "--max-mib" && i + 1 < argc) {
            // Takes the next argument as the value and steps over it, so it is not read as the
            // source. Without a next argument the option falls through to the refusal at the end.
            const auto limit = LimitOf(argv[++i]);
            if (!limit)
                return std::nullopt;
            options.limit = *limit;
        } else if (!haveSource && (argument == "-" || !argument.starts_with("-"))) {
            options.source = argument;
            haveSource = true;
        } else {
            return std::nullopt;
        }
    }
    // --help needs no source, but an invalid argument before or after it has already been refused
    // above.
    return haveSource || options.help ? std::optional(options) : std::nullopt;
}

// Prints the model, and with JSON the error as well.
void Print(const TSimpleFeed& feed, bool json, const std::exception* error) {
    if (json) {
        feeddump::JsonDumpWriter out(std::cout);
        feeddump::DumpFeed(out, feed, error);
    } else {
        feeddump::TextDumpWriter out(std::cout);
        // The text form leaves the error out, because Run prints it on standard error.
        feeddump::DumpFeed(out, feed, nullptr);
    }
}

// Returns the exit status. Errors in reading a local source are thrown on to main; other load
// errors are reported here together with what was loaded.
int Run(const Options& options) {
    TIdHTTP http;
    // Limits addresses; for files and standard input the same number goes to ReadFeedSource.
    http.SetMaxBodySize(options.limit);
    // Released by the end of the process, not here: taking apart a model of a million items
    // would cost as much as building it.
    static TSimpleFeed* const feed = new TSimpleFeed;
    try {
        if (IsAddress(options.source)) {
            feed->SetIndyHTTP(&http);
            feed->LoadFromHTTP(options.source);
        } else {
            feed->LoadFromStream(ReadFeedSource(options.source, options.limit));
        }
    } catch (const ESourceError&) {
        throw;
    } catch (const std::exception& error) {
        // The error goes to standard error; JSON carries it in the object as well.
        Print(*feed, options.json, &error);
        std::cerr << feeddump::TerminalSafe(feeddump::ErrorClassName(error) + ": " + error.what())
                  << '\n';
        return 1;
    }
    Print(*feed, options.json, nullptr);
    // Output that could not be written, for instance to a full disk, makes the run fail once the
    // stream has noticed it.
    return std::cout.good() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    // Exit status 2 is kept for bad arguments, so that scripts can tell them from a feed that
    // failed, which gives 1.
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage << '\n' << kHelp;
        return 0;
    }
    try {
        return Run(*options);
    } catch (const std::exception& error) {
        std::cerr << "lumivane-feed: " << feeddump::TerminalSafe(error.what()) << '\n';
        return 1;
    }
}
