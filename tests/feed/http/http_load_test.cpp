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
        // Nothing loadable arrived: the previous feed stays, and the transfer's error says why.
        {"/status/404", &typeid(EIdHTTPProtocolException), "HTTP/1.1 404 Not Found", {"Previous"}},
        {"/redirect/6?item=TooFar", &typeid(EIdHTTPException), "Too many redirects", {"Previous"}},
        {"/redirect-to?url=file:///etc/passwd",
         &typeid(EIdHTTPException),
         "Redirect refused",
         {"Previous"}},
        {"/cut-short", &typeid(EIdHTTPException), "Body cut short: ", {"Previous"}},
        // A load error only counts when the transfer went well.
        {"/headers", &typeid(EDOMParseError), "", {"Previous"}},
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

// The clock waits for the load; a server that keeps it waiting must not hold it past the limit,
// and the caller learns which limit ended it. The server stalls far longer than the limit; the
// bound only catches a hang.
TEST_F(LoadFromHttpTest, StalledAndEndlessServersAreCutOffAtTheirLimits) {
    const std::pair<std::string, std::string> cases[] = {
        {server_.SilentUrl("/feed"), "Timeout after 0.3 s connecting to 127.0.0.1"},
        {server_.Url("/sleep-headers?seconds=30"), "Timeout after 0.5 s receiving from 127.0.0.1"},
        {server_.Url("/stall?seconds=30"), "Timeout after 0.5 s receiving from 127.0.0.1"},
        {server_.Url("/endless"), "Answer too large: the limit is 1 MiB"},
        {server_.RefusedUrl("/feed"),
         "Connection refused by 127.0.0.1:" + std::to_string(server_.RefusedPort())},
    };
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        const auto started = std::chrono::steady_clock::now();
        try {
            feed_.LoadFromHTTP(url);
            ADD_FAILURE() << "nothing raised";
        } catch (const EIdHTTPException& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(Titles(), std::vector<std::string>{"Previous"});
    }
}

TEST_F(LoadFromHttpTest, RefusedSchemesReadNothing) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/feed.xml"}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(feed_.LoadFromHTTP(url), EIdHTTPException);
        EXPECT_EQ(Titles(), std::vector<std::string>{"Previous"});
    }
}

// A 304 says the caller's copy is current: nothing is loaded and nothing changes.
TEST_F(LoadFromHttpTest, NotModifiedKeepsDocumentAndModel) {
    const std::string url = server_.Url("/validated?etag=%22v1%22&modified=never&item=Fresh");
    feed_.LoadFromHTTP(url);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Fresh"});
    feed_.LoadFromHTTP(server_.Url("/feed?item=Other"));
    http_.SetRequestValidators({"\"v1\"", ""});
    feed_.LoadFromHTTP(url);
    EXPECT_EQ(http_.ResponseCode(), 304);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Other"});
    EXPECT_FALSE(feed_.XMLFile().IsEmpty());
}

} // namespace
} // namespace lumivane
