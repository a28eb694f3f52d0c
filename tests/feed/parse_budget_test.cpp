/*
 * Checks how ParseBudget holds back large loads until enough bytes are free, first on its own and
 * then through feeds that share one budget. The constructor takes the total and the size up to
 * which a document passes at once without being counted. Threads that must wait are observed
 * through Waiting() before the test goes on.
 */
#include "FeedTestSupport.h"
#include "feed/ParseBudget.h"

#include <gtest/gtest.h>
#include <thread>

namespace lumivane {
namespace {

// Waits until `count` loads wait for the budget.
void WaitForWaiting(const ParseBudget& budget, std::size_t count) {
    // Returns only on an exact match, so the caller must ask for the number of loads it has really
    // sent waiting.
    while (budget.Waiting() != count)
        std::this_thread::yield();
}

TEST(ParseBudget, TakesAtOnceWhatFits) {
    const struct {
        const char* name;
        std::size_t held; // taken before
        std::size_t bytes;
        std::size_t takenAfter;
    } cases[] = {
        {"a small document beside a full budget", 1000, 100, 1000},
        {"a document larger than the whole budget, alone", 0, 5000, 5000},
        {"two large documents that fit together", 600, 400, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row passes 100 bytes, just at the small limit, so the total stays 1000. The
        // second exceeds the total but has the budget to itself. The third fills it exactly: 600 +
        // 400.
        ParseBudget budget(1000, 100);
        const ParseBudget::Share held = budget.Take(c.held);
        const ParseBudget::Share taken = budget.Take(c.bytes);
        EXPECT_EQ(budget.BytesTaken(), c.takenAfter);
    }
}

// The parse of a large feed waits until the tree of the one before is freed;
// a small feed meanwhile is parsed at once.
TEST(ParseBudget, LargeFeedsAreParsedOneAfterTheOther) {
    const std::string large = test::Rss("<item><title>Large</title><description>" +
                                        std::string(600, 'x') + "</description></item>");
    const std::string small = test::Rss("<item><title>Small</title></item>");
    ASSERT_LT(small.size(), 200u);
    // Declared before the feeds, so it is destroyed after them and outlives their use of the
    // pointer. Two large documents of over 600 bytes each cannot fit into 1000 together.
    ParseBudget budget(1000, 200);
    TSimpleFeed first;
    TSimpleFeed second;
    TSimpleFeed third;
    for (TSimpleFeed* feed : {&first, &second, &third})
        feed->SetParseBudget(&budget);
    first.LoadFromStream(large);
    EXPECT_EQ(budget.BytesTaken(), large.size());

    std::thread waiting([&] { second.LoadFromStream(large); });
    // Without this, the small feed could be loaded before the second one has begun to wait, and
    // the test would prove nothing.
    WaitForWaiting(budget, 1);
    third.LoadFromStream(small);
    EXPECT_EQ(third.Items()[0].Title(), "Small");
    EXPECT_EQ(second.Items().Count(), 0);
    first.ResetXMLFile();
    waiting.join();
    EXPECT_EQ(second.Items()[0].Title(), "Large");
    // Only one document is counted, so the first feed gave its bytes back.
    EXPECT_EQ(budget.BytesTaken(), large.size());
}

TEST(ParseBudget, StoppingEndsTheWaitWithAnError) {
    ParseBudget budget(1000, 100);
    const ParseBudget::Share held = budget.Take(1000);
    bool stopped = false;
    std::thread waiting([&] {
        try {
            budget.Take(500);
        } catch (const ParseBudget::EStopped&) {
            stopped = true;
        }
    });
    // Stop() must meet a load that is already waiting; a later Take() is tested separately below.
    WaitForWaiting(budget, 1);
    budget.Stop();
    waiting.join();
    EXPECT_TRUE(stopped);
    // Even a size under the small limit is refused once the budget is stopped.
    EXPECT_THROW(budget.Take(10), ParseBudget::EStopped);
}

} // namespace
} // namespace lumivane
