/*
 * Turns a feed document held as text into values that assertions can compare. Load goes through
 * Run, which converts an exception into an Outcome, so a test can still inspect the feed after a
 * failed load. ExpectOutcome puts this together for a ParseCase: it loads the document, compares
 * the error class, then looks at the items that stayed.
 */
#pragma once

#include "feed/FeedErrors.h"
#include "feed/SimpleFeed.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace lumivane::test {

inline TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return EncodeDateTime({year, month, day, hour, minute, second, 0});
}

// The kind of error a load ended with, by class, and its message.
struct Outcome {
    std::string error; // "" when the load succeeded
    std::string message;
};

// The first matching cast wins, so a class derived from another one in this list has to be tested
// before its base.
inline std::string ErrorClass(const std::exception& error) {
    if (dynamic_cast<const ESimpleFeedException*>(&error))
        return "ESimpleFeedException";
    if (dynamic_cast<const EDOMParseError*>(&error))
        return "EDOMParseError";
    if (dynamic_cast<const EXMLSingleTextError*>(&error))
        return "EXMLSingleTextError";
    if (dynamic_cast<const EConvertError*>(&error))
        return "EConvertError";
    return "other";
}

// An exception that does not derive from std::exception passes through and is not turned into an
// Outcome.
template <typename Action> Outcome Run(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        return {ErrorClass(error), error.what()};
    }
    return {};
}

inline Outcome Load(TSimpleFeed& feed, std::string_view xml) {
    return Run([&] { feed.LoadFromStream(xml); });
}

// A file that cannot be opened gives an empty string here, not an error of its own. Binary mode
// keeps the bytes as stored.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(LUMIVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An RSS 2.0 document whose channel holds title, link, description and `body`.
inline std::string Rss(std::string_view body, std::string_view rootAttributes = "") {
    return "<rss" + std::string(rootAttributes) +
           "><channel><title>T</title><link>L</link><description>D</description>" +
           std::string(body) + "</channel></rss>";
}

inline std::string Required(std::string_view path) {
    return "Required Field Missing. Field: " + std::string(path);
}

// One document, how its load ends, and what stays in Items.
struct ParseCase {
    const char* name;
    std::string xml;
    std::string error;   // error class, "" for none
    std::string message; // checked for ESimpleFeedException
    int items;
    std::string firstTitle;
};

inline void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}
inline std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info) {
    return info.param.name;
}

inline void ExpectOutcome(const ParseCase& c) {
    TSimpleFeed feed;
    const Outcome outcome = Load(feed, c.xml);
    EXPECT_EQ(outcome.error, c.error) << outcome.message;
    if (c.error == "ESimpleFeedException") {
        EXPECT_EQ(outcome.message, c.message);
    }
    // Fatal on a mismatch, because the index below needs the first item to exist.
    ASSERT_EQ(feed.Items().Count(), c.items);
    if (c.items > 0) {
        EXPECT_EQ(feed.Items()[0].Title(), c.firstTitle);
    }
}

} // namespace lumivane::test
