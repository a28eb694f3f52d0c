#include "LocalFeedServer.h"
#include "feed/FeedErrors.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace lumivane {
namespace {

// LoadFromHTTP over a real connection: what reaches the caller and what the model holds after
// each kind of answer. Every case starts from a model that holds the item "Previous".
class LoadFromHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_.SetConnectTimeout(std::chrono::milliseconds(300));
        http_.SetTransferTimeout(std::chrono::milliseconds(500));
        http_.SetMaxBodySize(1024 * 1024);
        feed_.SetIndyHTTP(&http_);
        feed_.LoadFromHTTP(server_.Url("/feed?item=Previous"));
        ASSERT_EQ(Titles(), std::vector<std::string>{"Previous"});
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (int i = 0; i < feed_.Items().Count(); ++i) {
            titles.push_back(feed_.Items()[i].Title());
        }
        return titles;
    }

    test::LocalFeedServer server_;
    TIdHTTP http_;
    TSimpleFeed feed_;
};

TEST_F(LoadFromHttpTest, ErrorAndModelAfterEachKindOfAnswer) {
    struct Case {
        std::string path;
        const std::type_info* error; // the exact class raised, null for none
        std::string message;         // start of its text
        std::vector<std::string> titlesAfter;
    };
    const Case cases[] = {
        {"/feed?item=One&item=Two", nullptr, "", {"One", "Two"}},
        {"/redirect/5?item=Moved", nullptr, "", {"Moved"}},
        {"/gzip?item=Packed", nullptr, "", {"Packed"}},
        // The body of an error answer is loaded; when it is a feed, the status still reaches
        // the caller after the model has been refilled.
        {"/status/500?item=Broken",
         &typeid(EIdHTTPProtocolException),
         "HTTP/1.1 500 Internal Server Error",
         {"Broken"}},
        // Nothing loadable arrived: the load's own error replaces the transfer's, the previous
        // feed stays.
        {"/status/404", &typeid(EDOMParseError), "", {"Previous"}},
        {"/redirect/6?item=TooFar", &typeid(EDOMParseError), "", {"Previous"}},
        {"/redirect-to?url=file:///etc/passwd", &typeid(EDOMParseError), "", {"Previous"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        feed_.LoadFromHTTP(server_.Url("/feed?item=Previous"));
        try {
            feed_.LoadFromHTTP(server_.Url(c.path));
            EXPECT_EQ(c.error, nullptr) << "nothing raised";
        } catch (const std::exception& error) {
            ASSERT_NE(c.error, nullptr) << error.what();
            EXPECT_EQ(typeid(error), *c.error) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
        EXPECT_EQ(Titles(), c.titlesAfter);
    }
}

// The clock waits for the load on its only thread; a server that keeps it waiting must not hold
// it past the limit. The server stalls far longer than the limit; the bound only catches a hang.
TEST_F(LoadFromHttpTest, StalledAndEndlessServersAreCutOffAtTheirLimits) {
    const std::string urls[] = {server_.SilentUrl("/feed"),
                                server_.Url("/sleep-headers?seconds=30"),
                                server_.Url("/stall?seconds=30"), server_.Url("/endless")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THROW(feed_.LoadFromHTTP(url), EDOMParseError);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(Titles(), std::vector<std::string>{"Previous"});
    }
}

TEST_F(LoadFromHttpTest, RefusedSchemesReadNothing) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(feed_.LoadFromHTTP(url), EDOMParseError);
        EXPECT_EQ(Titles(), std::vector<std::string>{"Previous"});
    }
}

} // namespace
} // namespace lumivane
