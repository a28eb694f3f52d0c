// lumivane-feed: loads a feed from an address or a file the way the clock does and prints what
// the feed reader made of it.

#include "DumpWriters.h"
#include "FeedDump.h"
#include "SafeText.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace {

using namespace lumivane;

constexpr const char* kUsage = "usage: lumivane-feed [--json] URL-or-FILE\n"
                               "  URL-or-FILE  an http:// or https:// address, a file, or - for "
                               "standard input\n";

struct Options {
    bool json = false;
    std::string source;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    bool haveSource = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json" && !options.json) {
            options.json = true;
        } else if (!haveSource && (argument == "-" || !argument.starts_with("-"))) {
            options.source = argument;
            haveSource = true;
        } else {
            return std::nullopt;
        }
    }
    return haveSource ? std::optional(options) : std::nullopt;
}

// Text of the form scheme:// is an address; everything else names a file.
bool IsAddress(const std::string& source) {
    const auto end = source.find("://");
    if (end == std::string::npos || end == 0) {
        return false;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

std::string ReadSource(const std::string& source) {
    if (source == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + source + ": " + std::strerror(errno));
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Print(const feeddump::DumpNode& tree, bool json) {
    json ? feeddump::WriteJson(std::cout, tree) : feeddump::WriteText(std::cout, tree);
    std::cout.flush();
}

// Loads the address, or the bytes of a file read beforehand, into the feed.
void Load(TSimpleFeed& feed, TIdHTTP& http, const std::string& source,
          const std::string& fileBytes) {
    if (IsAddress(source)) {
        feed.SetIndyHTTP(&http);
        feed.LoadFromHTTP(source);
    } else {
        feed.LoadFromStream(fileBytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const std::string fileBytes =
            IsAddress(options->source) ? std::string() : ReadSource(options->source);
        TIdHTTP http;
        TSimpleFeed feed;
        try {
            Load(feed, http, options->source, fileBytes);
        } catch (const std::exception& error) {
            // The error goes to standard error; JSON carries it in the object as well.
            Print(feeddump::DumpFeed(feed, options->json ? &error : nullptr), options->json);
            std::cerr << feeddump::TerminalSafe(feeddump::ErrorClassName(error) + ": " +
                                                error.what())
                      << '\n';
            return 1;
        }
        Print(feeddump::DumpFeed(feed, nullptr), options->json);
        return std::cout.good() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "lumivane-feed: " << feeddump::TerminalSafe(error.what()) << '\n';
        return 1;
    }
}
