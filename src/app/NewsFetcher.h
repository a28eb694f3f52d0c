#pragma once

#include "clock/core/NewsCache.h"
#include "clock/core/NewsLoader.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace lumivane {

// Fetches news passes on a worker thread of its own, so that no clock
// window ever waits for the network. The worker owns the one feed
// component and its HTTP client, runs the passes in the order they were
// asked for and the loads of a pass in request order, and hands each
// pass's results back as plain values through PassFinished, on the thread
// this object belongs to. The thread starts with the first pass.
class NewsFetcher : public QObject {
    Q_OBJECT
public:
    // Two passes share a download of the same feed made less than
    // `shareTime` apart.
    explicit NewsFetcher(QObject* parent = nullptr,
                         std::chrono::seconds shareTime = NewsLoader::kShareTime);
    // Stops the worker first.
    ~NewsFetcher() override;

    // Queues a pass of `client` (a number of the caller's choosing, handed
    // back with the results).
    void StartPass(int client, std::uint64_t pass, std::vector<NewsRequest> requests);
    // Aborts the load under way within about a second, drops the passes not
    // yet run and lets the worker end, without waiting. Passes asked for
    // later are ignored, and no results are handed back any more.
    void RequestStop();
    // RequestStop, then waits until the worker has ended.
    void Stop();

signals:
    void PassFinished(int client, std::uint64_t pass, std::vector<lumivane::NewsResult> results);

private:
    class Worker;

    QThread FThread;
    Worker* FWorker = nullptr; // lives on FThread
    std::atomic<bool> FCancel{false};
    std::uint64_t FPassesAsked = 0;
    bool FStopped = false;
};

} // namespace lumivane
