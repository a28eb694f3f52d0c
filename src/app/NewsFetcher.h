#pragma once

#include "clock/core/NewsCache.h"
#include "clock/core/NewsLoadQueue.h"
#include "feed/ParseBudget.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace lumivane {

// Fetches the feeds of news passes on worker threads of its own, so that no
// clock window ever waits for the network. A few workers load at the same
// time, each with its own HTTP client, so that a stalled server delays no
// other address. Each load's result comes back as a plain value through
// LoadFinished, on the thread this object belongs to, as soon as it is
// there. A worker starts for each load that no idle worker takes, until there
// are `workers`.
// Large feeds that arrive together are parsed one after the other, as far as
// their sizes need, so that together they hold no more memory than about the
// largest allowed feed alone.
class NewsFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kWorkers = 4;

    // Two passes share a download of the same feed made less than
    // `shareTime` apart.
    explicit NewsFetcher(QObject* parent = nullptr,
                         std::chrono::seconds shareTime = NewsLoadQueue::kShareTime,
                         std::size_t workers = kWorkers);
    // Stops the workers first.
    ~NewsFetcher() override;

    // Queues the loads of a pass of `client` (a number of the caller's
    // choosing, handed back with the results).
    void StartPass(int client, std::uint64_t pass, std::vector<NewsRequest> requests);
    // Aborts the loads under way within a fraction of a second, drops those
    // not yet run and lets the workers end, without waiting. Passes asked for
    // later are ignored, and no results are handed back any more.
    void RequestStop();
    // RequestStop, then waits until the workers have ended.
    void Stop();

    std::size_t Workers() const { return FWorkers.size(); }
    // Workers waiting for a load.
    std::size_t IdleWorkers() const { return FQueue.Idle(); }

signals:
    void LoadFinished(int client, std::uint64_t pass, std::size_t position,
                      lumivane::NewsResult result);

private:
    void RunWorker();
    // From a worker: hands the result to this object's thread.
    void Deliver(NewsDelivery delivery);

    NewsLoadQueue FQueue;
    ParseBudget FParseBudget;
    std::atomic<bool> FCancel{false};
    const std::size_t FWorkerCount;
    std::vector<std::thread> FWorkers;
    std::uint64_t FPassesAsked = 0;
    bool FStopped = false;
};

} // namespace lumivane
