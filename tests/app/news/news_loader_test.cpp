#include "LocalFeedServer.h"
#include "clock/core/NewsLoader.h"

#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

// One feed component and client against the loopback server, as the
// news worker has them.
class NewsLoaderTest : public ::testing::Test {
protected:
    NewsLoaderTest() { feed.SetIndyHTTP(&http); }

    NewsResult Load(const std::string& path, HttpValidators validators = {}) {
        return loader.Load({server.Url(path), validators});
    }

    test::LocalFeedServer server;
    TIdHTTP http;
    TSimpleFeed feed;
    NewsLoader loader{feed, http};
};

TEST_F(NewsLoaderTest, TheHeadlineIsTheFirstTitleAndAFailureSaysWhy) {
    const NewsResult loaded = Load("/feed?item=First%0A%20%20line&item=Second");
    EXPECT_EQ(loaded.Outcome, NewsOutcome::Loaded);
    EXPECT_EQ(loaded.Headline, "First line");

    const NewsResult empty = Load("/feed");
    EXPECT_EQ(empty.Outcome, NewsOutcome::Loaded);
    EXPECT_EQ(empty.Headline, "");

    // The reader still holds the first feed; a failed load never shows it.
    const NewsResult failed = Load("/status/500");
    EXPECT_EQ(failed.Outcome, NewsOutcome::Failed);
    EXPECT_EQ(failed.Headline, "");
    EXPECT_NE(failed.Error.find("500"), std::string::npos) << failed.Error;
}

// A feed whose version is "v1", last modified at a fixed date.
const std::string kVersioned =
    "/validated?etag=%22v1%22&modified=Wed,+28+May+2008+12:05:09+GMT&item=A";

TEST_F(NewsLoaderTest, AnUnchangedFeedIsNotDownloadedAgain) {
    const NewsResult first = Load(kVersioned);
    ASSERT_EQ(first.Outcome, NewsOutcome::Loaded);
    EXPECT_EQ(first.Headline, "A");
    EXPECT_EQ(first.Validators.ETag, "\"v1\"");
    EXPECT_EQ(first.Validators.LastModified, "Wed, 28 May 2008 12:05:09 GMT");

    struct Case {
        HttpValidators sent;
        NewsOutcome outcome;
    };
    const Case cases[] = {
        {first.Validators, NewsOutcome::NotModified},
        {{"\"v1\"", ""}, NewsOutcome::NotModified},
        {{"", first.Validators.LastModified}, NewsOutcome::NotModified},
        {{"\"v0\"", ""}, NewsOutcome::Loaded},
        {{"", "Tue, 27 May 2008 12:05:09 GMT"}, NewsOutcome::Loaded},
        {{}, NewsOutcome::Loaded},
    };
    for (const Case& c : cases) {
        const NewsResult result = Load(kVersioned, c.sent);
        EXPECT_EQ(result.Outcome, c.outcome) << c.sent.ETag << " | " << c.sent.LastModified;
        EXPECT_EQ(result.Validators.ETag, "\"v1\"");
        EXPECT_EQ(result.Error, "");
    }
}

TEST(NewsLoader, AddressesAreShownWithoutCredentials) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://user:secret@host/feed", "http://host/feed"},
        {"https://user@host:8080/a@b?c@d", "https://host:8080/a@b?c@d"},
        {"http://host/feed?mail=a@b", "http://host/feed?mail=a@b"},
        {"user:pw@host", "host"},
        {"", ""},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(AddressWithoutCredentials(address), shown);
}

} // namespace
} // namespace lumivane
