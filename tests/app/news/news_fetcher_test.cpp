#include "LocalFeedServer.h"
#include "app/NewsFetcher.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace lumivane {
namespace {

using std::chrono::steady_clock;

struct Delivered {
    int client = 0;
    std::uint64_t pass = 0;
    std::vector<NewsResult> results;
    bool onCallersThread = false;
};

class NewsFetcherTest : public ::testing::Test {
protected:
    NewsFetcherTest() {
        QObject::connect(&fetcher, &NewsFetcher::PassFinished, &fetcher,
                         [this](int client, std::uint64_t pass, std::vector<NewsResult> results) {
                             delivered.push_back({client, pass, std::move(results),
                                                  QThread::currentThread() ==
                                                      QCoreApplication::instance()->thread()});
                         });
    }

    NewsRequest Request(const std::string& path) { return {server.Url(path), {}}; }

    // Runs the event loop until `count` passes have come back.
    void WaitForPasses(std::size_t count) {
        const auto deadline = steady_clock::now() + std::chrono::seconds(20);
        while (delivered.size() < count && steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        ASSERT_EQ(delivered.size(), count);
    }

    // Waits until the file exists: the server makes it when it falls silent.
    static void WaitForMark(const std::filesystem::path& mark) {
        const auto deadline = steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(mark) && steady_clock::now() < deadline)
            QThread::msleep(10);
        ASSERT_TRUE(std::filesystem::exists(mark)) << "the server never fell silent";
    }

    test::LocalFeedServer server;
    NewsFetcher fetcher{nullptr, std::chrono::seconds(0)}; // every pass downloads
    std::vector<Delivered> delivered;
};

TEST_F(NewsFetcherTest, RunsPassesInOrderAndHandsTheResultsBack) {
    fetcher.StartPass(3, 7,
                      {Request("/feed?item=A"), Request("/status/404"), Request("/feed?item=B")});
    fetcher.StartPass(1, 1, {Request("/feed?item=C")});
    WaitForPasses(2);
    EXPECT_EQ(delivered[0].client, 3);
    EXPECT_EQ(delivered[0].pass, 7u);
    ASSERT_EQ(delivered[0].results.size(), 3u);
    EXPECT_EQ(delivered[0].results[0].Headline, "A");
    EXPECT_EQ(delivered[0].results[1].Outcome, NewsOutcome::Failed);
    EXPECT_EQ(delivered[0].results[2].Headline, "B");
    EXPECT_TRUE(delivered[0].onCallersThread);
    EXPECT_EQ(delivered[1].client, 1);
    ASSERT_EQ(delivered[1].results.size(), 1u);
    EXPECT_EQ(delivered[1].results[0].Headline, "C");
}

TEST_F(NewsFetcherTest, StoppingAbortsAStalledServerAtOnce) {
    const auto mark = std::filesystem::path(::testing::TempDir()) / "news-fetcher-stalled";
    std::filesystem::remove(mark);
    fetcher.StartPass(0, 1, {Request("/sleep-headers?seconds=60&mark=" + mark.string())});
    fetcher.StartPass(0, 2, {Request("/feed?item=never")});
    WaitForMark(mark);
    const auto start = steady_clock::now();
    fetcher.Stop();
    const auto took = steady_clock::now() - start;
    // Far below the client's 30 s time limit and the server's 60 s silence;
    // the benchmark measures it closely.
    EXPECT_LT(took, std::chrono::seconds(3));
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());
    fetcher.StartPass(0, 3, {Request("/feed?item=late")}); // ignored
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(NewsFetcherTest, AnUnchangedFeedKeepsItsHeadlineInTheWindowsCache) {
    NewsCache cache([this](std::uint64_t pass, std::vector<NewsRequest> requests) {
        fetcher.StartPass(0, pass, std::move(requests));
    });
    QObject::connect(&fetcher, &NewsFetcher::PassFinished, &fetcher,
                     [&cache](int, std::uint64_t pass, std::vector<NewsResult> results) {
                         cache.FinishPass(pass, results);
                     });
    const std::string text =
        "$news$" + server.Url("/validated?etag=%22v1%22&modified=Wed,+28+May+2008&item=Kept") +
        "$$";
    const LocalDateTime start{2008, 5, 28, 14, 0, 0, 0};
    EXPECT_EQ(cache.ExpandNews(text, start), ""); // nothing before the first result
    WaitForPasses(1);
    EXPECT_EQ(cache.ExpandNews(text, start), "\"Kept\"");

    LocalDateTime later = start;
    later.hour += 1;
    EXPECT_EQ(cache.ExpandNews(text, later), "\"Kept\"");
    WaitForPasses(2);
    ASSERT_EQ(delivered[1].results.size(), 1u);
    EXPECT_EQ(delivered[1].results[0].Outcome, NewsOutcome::NotModified);
    EXPECT_EQ(cache.ExpandNews(text, later), "\"Kept\"");
}

} // namespace
} // namespace lumivane
