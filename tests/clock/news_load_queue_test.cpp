/*
 * Checks how a queue of news downloads lets passes share work. Tests put jobs in with Add, draw
 * one with Take and report its outcome with Finish, which returns the deliveries to hand out. A
 * result reaches another pass's job by two paths: from Finish if the job was waiting for that
 * download, or through Take's callback if a recent download already answers it. The fixture
 * gathers the second kind in `shared`, so a test can tell the paths apart.
 */
#include "clock/core/NewsLoadQueue.h"

#include <gtest/gtest.h>
#include <thread>

namespace lumivane {
namespace {

// The tag fills two neighbouring fields, and equal arguments give equal jobs, so a test can
// rebuild a job for Finish instead of keeping the one Take returned.
NewsLoadJob Job(std::uint64_t passTag, std::size_t position, const std::string& address) {
    return {0, passTag, passTag, position, {address, {}}};
}

NewsResult Loaded(const std::string& headline) {
    return {NewsOutcome::Loaded, headline, {}, ""};
}

// Takes the next job to download; what recent downloads answer goes to `shared`.
class QueueTest : public ::testing::Test {
protected:
    std::string Next() {
        const std::optional<NewsLoadJob> job =
            queue.Take([this](NewsDelivery delivery) { shared.push_back(delivery); });
        return job ? std::to_string(job->PassTag) + ":" + job->Request.Address : "none";
    }
    // The addresses and headlines that the download of `job` hands out.
    static std::vector<std::string> Delivered(const std::vector<NewsDelivery>& deliveries) {
        std::vector<std::string> texts;
        for (const NewsDelivery& delivery : deliveries)
            texts.push_back(std::to_string(delivery.Job.PassTag) + ":" +
                            delivery.Job.Request.Address + "=" + delivery.Result.Headline);
        return texts;
    }

    NewsLoadQueue queue;
    std::vector<NewsDelivery> shared;
};

TEST_F(QueueTest, PassesShareADownloadOfTheLastMinuteButAPassLoadsEachRequest) {
    queue.Add({Job(1, 0, "a"), Job(1, 1, "a")});
    EXPECT_EQ(Next(), "1:a");
    EXPECT_EQ(Next(), "1:a"); // the same pass downloads again, at the same time
    EXPECT_EQ(Delivered(queue.Finish(Job(1, 0, "a"), Loaded("A1"))),
              std::vector<std::string>{"1:a=A1"});
    EXPECT_EQ(Delivered(queue.Finish(Job(1, 1, "a"), Loaded("A2"))),
              std::vector<std::string>{"1:a=A2"});

    queue.Add({Job(2, 0, "a"), Job(2, 1, "b")});
    // One Take does two things here: it answers 2:a from the stored result through the callback,
    // then goes on to 2:b, which needs a download.
    EXPECT_EQ(Next(), "2:b");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].Job.Position, 0u);
    EXPECT_EQ(shared[0].Result.Headline, "A2");
}

TEST_F(QueueTest, AnotherPassWaitsForTheDownloadOfItsAddressAndTakesItsResult) {
    queue.Add({Job(1, 0, "slow")});
    EXPECT_EQ(Next(), "1:slow");
    queue.Add({Job(2, 0, "slow"), Job(3, 0, "slow"), Job(2, 1, "b")});
    EXPECT_EQ(Next(), "2:b"); // the other address goes ahead
    EXPECT_EQ(Delivered(queue.Finish(Job(2, 1, "b"), Loaded("B"))),
              std::vector<std::string>{"2:b=B"});
    // The job's own delivery comes first, then the waiting ones in the order they were added.
    EXPECT_EQ(Delivered(queue.Finish(Job(1, 0, "slow"), Loaded("S"))),
              (std::vector<std::string>{"1:slow=S", "2:slow=S", "3:slow=S"}));
    EXPECT_TRUE(shared.empty());
}

TEST_F(QueueTest, AFailureIsNotSharedTheWaitingPassDownloadsItself) {
    queue.Add({Job(1, 0, "a")});
    EXPECT_EQ(Next(), "1:a");
    queue.Add({Job(2, 0, "a"), Job(2, 1, "b")});
    EXPECT_EQ(Next(), "2:b");
    EXPECT_EQ(Delivered(queue.Finish(Job(1, 0, "a"), NewsResult{})),
              std::vector<std::string>{"1:a="});
    // The failed download released 2:a, which is still queued and can now be taken.
    EXPECT_EQ(Next(), "2:a");
}

TEST(NewsLoadQueue, WithoutShareTimeEveryPassDownloads) {
    NewsLoadQueue queue{std::chrono::seconds(0)};
    queue.Add({Job(1, 0, "a")});
    auto job = queue.Take([](NewsDelivery) { FAIL(); });
    queue.Finish(*job, Loaded("A"));
    queue.Add({Job(2, 0, "a")});
    job = queue.Take([](NewsDelivery) { FAIL(); });
    ASSERT_TRUE(job);
    EXPECT_EQ(job->PassTag, 2u);
}

TEST(NewsLoadQueue, StoppingEndsAWaitingTakeAndDropsThePendingJobs) {
    NewsLoadQueue queue;
    // Starts with a job in it, so that the empty value afterwards must come from Take.
    std::optional<NewsLoadJob> taken = Job(9, 0, "x");
    // Stop may run before or after the worker enters Take; both orders must end with an empty
    // result.
    std::thread worker([&] { taken = queue.Take([](NewsDelivery) {}); });
    queue.Stop();
    worker.join();
    EXPECT_FALSE(taken);
    queue.Add({Job(1, 0, "a")});
    EXPECT_FALSE(queue.Take([](NewsDelivery) {}));
}

} // namespace
} // namespace lumivane
