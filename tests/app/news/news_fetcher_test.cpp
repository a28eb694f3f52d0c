#include "LocalFeedServer.h"
#include "app/NewsFetcher.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>

namespace lumivane {
namespace {

using std::chrono::steady_clock;

struct Delivered {
    NewsResult result;
    bool onCallersThread = false;
};

// client, pass, position
using LoadKey = std::tuple<int, std::uint64_t, std::size_t>;

class NewsFetcherTest : public ::testing::Test {
protected:
    NewsFetcherTest() {
        QObject::connect(
            &fetcher, &NewsFetcher::LoadFinished, &fetcher,
            [this](int client, std::uint64_t pass, std::size_t position, NewsResult result) {
                delivered[{client, pass, position}] = {std::move(result),
                                                       QThread::currentThread() ==
                                                           QCoreApplication::instance()->thread()};
            });
    }

    NewsRequest Request(const std::string& path) { return {server.Url(path), {}}; }

    // Runs the event loop until `count` loads have come back.
    void WaitForLoads(std::size_t count) {
        const auto deadline = steady_clock::now() + std::chrono::seconds(20);
        while (delivered.size() < count && steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        ASSERT_EQ(delivered.size(), count);
    }

    std::string Headline(int client, std::uint64_t pass, std::size_t position) {
        const auto found = delivered.find({client, pass, position});
        return found == delivered.end() ? "(none)" : found->second.result.Headline;
    }

    // Waits until the file exists: the server makes it when it falls silent.
    static void WaitForMark(const std::filesystem::path& mark) {
        const auto deadline = steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(mark) && steady_clock::now() < deadline)
            QThread::msleep(10);
        ASSERT_TRUE(std::filesystem::exists(mark)) << "the server never fell silent";
    }

    // Waits until every worker waits for a load.
    void WaitForIdleWorkers() {
        const auto deadline = steady_clock::now() + std::chrono::seconds(20);
        while (fetcher.IdleWorkers() != fetcher.Workers() && steady_clock::now() < deadline)
            QThread::msleep(1);
        ASSERT_EQ(fetcher.IdleWorkers(), fetcher.Workers());
    }

    test::LocalFeedServer server;
    NewsFetcher fetcher{nullptr, std::chrono::seconds(0)}; // every pass downloads
    std::map<LoadKey, Delivered> delivered;
};

TEST_F(NewsFetcherTest, HandsEachLoadsResultBackOnTheCallersThread) {
    fetcher.StartPass(3, 7,
                      {Request("/feed?item=A"), Request("/status/404"), Request("/feed?item=B")});
    fetcher.StartPass(1, 1, {Request("/feed?item=C")});
    WaitForLoads(4);
    EXPECT_EQ(Headline(3, 7, 0), "A");
    EXPECT_EQ((delivered[{3, 7, 1}].result.Outcome), NewsOutcome::Failed);
    EXPECT_EQ(Headline(3, 7, 2), "B");
    EXPECT_EQ(Headline(1, 1, 0), "C");
    for (const auto& [key, load] : delivered)
        EXPECT_TRUE(load.onCallersThread);
}

// Passes one after the other, as a window's hourly ones come, reuse the worker of the first:
// the program's threads and connections do not grow with the hours. Loads that come together
// still get workers of their own.
TEST_F(NewsFetcherTest, PassesOneAfterTheOtherReuseTheIdleWorker) {
    for (std::uint64_t pass = 1; pass <= 3; ++pass) {
        fetcher.StartPass(0, pass, {Request("/feed?item=A")});
        WaitForLoads(pass);
        WaitForIdleWorkers();
    }
    EXPECT_EQ(fetcher.Workers(), 1u);
    fetcher.StartPass(1, 1,
                      {Request("/feed?item=B"), Request("/feed?item=C"), Request("/feed?item=D")});
    WaitForLoads(6);
    EXPECT_EQ(fetcher.Workers(), 3u);
}

// A server that takes the connection and never answers, and one that never takes it: the
// other headlines arrive long before the client would give up on them (30 s), and stopping
// aborts both at once.
TEST_F(NewsFetcherTest, StalledServersDelayNoOtherHeadlineAndStoppingAbortsThem) {
    const auto mark = std::filesystem::path(::testing::TempDir()) / "news-fetcher-stalled";
    std::filesystem::remove(mark);
    fetcher.StartPass(
        0, 1,
        {Request("/sleep-headers?seconds=60&mark=" + mark.string()), Request("/feed?item=Beside")});
    fetcher.StartPass(1, 1, {{server.SilentUrl("/feed"), {}}});
    fetcher.StartPass(2, 1, {Request("/feed?item=Other+window")});
    WaitForLoads(2);
    EXPECT_EQ(Headline(0, 1, 1), "Beside");
    EXPECT_EQ(Headline(2, 1, 0), "Other window");

    WaitForMark(mark);
    const auto start = steady_clock::now();
    fetcher.Stop();
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.size(), 2u);
    fetcher.StartPass(0, 3, {Request("/feed?item=late")}); // ignored
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(NewsFetcherTest, AnUnchangedFeedKeepsItsHeadlineInTheWindowsCache) {
    NewsCache cache([this](std::uint64_t pass, std::vector<NewsRequest> requests) {
        fetcher.StartPass(0, pass, std::move(requests));
    });
    QObject::connect(
        &fetcher, &NewsFetcher::LoadFinished, &fetcher,
        [&cache](int, std::uint64_t pass, std::size_t position, const NewsResult& result) {
            cache.FinishLoad(pass, position, result);
        });
    const std::string text =
        "$news$" + server.Url("/validated?etag=%22v1%22&modified=Wed,+28+May+2008&item=Kept") +
        "$$";
    const LocalDateTime start{2008, 5, 28, 14, 0, 0, 0};
    EXPECT_EQ(cache.ExpandNews(text, start), "\"\""); // an empty value before the first result
    WaitForLoads(1);
    EXPECT_EQ(cache.ExpandNews(text, start), "\"Kept\"");

    LocalDateTime later = start;
    later.hour += 1;
    EXPECT_EQ(cache.ExpandNews(text, later), "\"Kept\"");
    WaitForLoads(2);
    EXPECT_EQ((delivered[{0, 2, 0}].result.Outcome), NewsOutcome::NotModified);
    EXPECT_EQ(cache.ExpandNews(text, later), "\"Kept\"");
}

} // namespace
} // namespace lumivane
