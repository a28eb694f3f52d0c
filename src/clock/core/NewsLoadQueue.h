#pragma once

#include "clock/core/NewsCache.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

// One load of a news pass.
struct NewsLoadJob {
    int Client = 0;            // the caller's number for the pass's owner
    std::uint64_t Pass = 0;    // the caller's number of the pass
    std::uint64_t PassTag = 0; // tells the passes of all callers apart
    std::size_t Position = 0;  // of the request in its pass
    NewsRequest Request;
};

struct NewsDelivery {
    NewsLoadJob Job;
    NewsResult Result;
};

// The loads of all news passes, for a few workers that download them at the same time, each
// address on its own, so that a stalled server holds up only the loads of its own address.
// A feed that another pass loaded less than `shareTime` ago is not downloaded again, nor is
// one that another pass is downloading now: its result is shared when it arrives (a failure is
// not; the waiting load then downloads itself). Within one pass every request is a load of its
// own. Thread-safe.
class NewsLoadQueue {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kShareTime{60};

    explicit NewsLoadQueue(std::chrono::seconds shareTime = kShareTime);

    void Add(std::vector<NewsLoadJob> jobs);
    // The next job to download, waiting for one; jobs that a recent download answers are
    // handed to `shared` on the way. Nothing once the queue is stopped.
    std::optional<NewsLoadJob> Take(const std::function<void(NewsDelivery)>& shared);
    // The job's download ended with `result`: its delivery, and those of the jobs from other
    // passes that waited for the same address and take the result.
    std::vector<NewsDelivery> Finish(const NewsLoadJob& job, NewsResult result);
    // Take returns nothing from now on, and the jobs not yet downloaded are dropped.
    void Stop();
    // Jobs waiting to be taken beyond those that the workers waiting in Take will take.
    std::size_t Unclaimed() const;
    // Workers waiting in Take for a job.
    std::size_t Idle() const;

private:
    struct RecentLoad {
        Clock::time_point At;
        std::uint64_t PassTag = 0;
        NewsResult Result;
    };
    // The downloads of one address under way (all of one pass) and the jobs of other passes
    // that wait for them.
    struct Downloading {
        std::uint64_t PassTag = 0;
        int Running = 0;
        std::vector<NewsLoadJob> Waiting;
    };

    void ForgetOldLoads(Clock::time_point now);

    const std::chrono::seconds FShareTime;
    mutable std::mutex FMutex;
    std::condition_variable FReady;
    std::size_t FIdle = 0;
    std::deque<NewsLoadJob> FPending;
    std::map<std::string, Downloading> FDownloading; // by address
    std::map<std::string, RecentLoad> FRecent;       // by address
    bool FStopped = false;
};

} // namespace lumivane
