#include "app/NewsFetcher.h"

#include "clock/core/NewsLoader.h"
#include "common/ErrorLine.h"
#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <exception>
#include <memory>
#include <pthread.h>

namespace lumivane {

namespace {

// Feeds up to this size never wait for the parse of a large one; the few
// workers keep what they hold together small.
constexpr std::size_t kSmallFeedBytes = TIdHTTP::kDefaultMaxBodySize / 16;

} // namespace

NewsFetcher::NewsFetcher(QObject* parent, std::chrono::seconds shareTime, std::size_t workers)
    : QObject(parent), FQueue(shareTime),
      FParseBudget(TIdHTTP::kDefaultMaxBodySize, kSmallFeedBytes),
      FWorkerCount(workers > 0 ? workers : 1) {}

NewsFetcher::~NewsFetcher() {
    Stop();
}

void NewsFetcher::StartPass(int client, std::uint64_t pass, std::vector<NewsRequest> requests) {
    if (FStopped)
        return;
    const std::uint64_t tag = ++FPassesAsked;
    std::vector<NewsLoadJob> jobs;
    for (std::size_t i = 0; i < requests.size(); ++i)
        jobs.push_back({client, pass, tag, i, std::move(requests[i])});
    FQueue.Add(std::move(jobs));
    // Each worker sets up an HTTP client of its own: a new one only for loads that no idle
    // worker takes, so that passes an hour apart keep reusing the first.
    for (std::size_t unclaimed = FQueue.Unclaimed();
         unclaimed > 0 && FWorkers.size() < FWorkerCount; --unclaimed)
        FWorkers.emplace_back([this] { RunWorker(); });
}

void NewsFetcher::RequestStop() {
    FStopped = true;
    FCancel = true;
    FQueue.Stop();
    FParseBudget.Stop();
}

void NewsFetcher::Stop() {
    RequestStop();
    for (std::thread& worker : FWorkers)
        if (worker.joinable())
            worker.join();
}

// Each worker makes its own HTTP client, on its own thread, so that setting
// up the HTTP library never holds up the user interface, and a feed component
// for each load, so that what a big feed made is freed as soon as its headline
// is taken. Never throws: an exception must not end the thread.
void NewsFetcher::RunWorker() {
    // Named, so that tools listing a process's threads tell the feed workers apart.
    pthread_setname_np(pthread_self(), "news");
    std::unique_ptr<TIdHTTP> http;
    std::string setupError;
    try {
        http = std::make_unique<TIdHTTP>();
        http->SetCancelFlag(&FCancel);
    } catch (const std::exception& error) { // the HTTP library could not start
        setupError = error.what();
    }
    const auto load = [&](const NewsRequest& request) {
        if (!http)
            return NewsResult{NewsOutcome::Failed, {}, {}, setupError};
        try {
            TSimpleFeed feed;
            feed.SetIndyHTTP(http.get());
            feed.SetParseBudget(&FParseBudget);
            return NewsLoader(feed, *http).Load(request);
        } catch (const std::exception& error) { // no memory for the component
            return NewsResult{NewsOutcome::Failed, {}, {}, error.what()};
        }
    };
    const auto deliver = [this](NewsDelivery delivery) { Deliver(std::move(delivery)); };
    while (std::optional<NewsLoadJob> job = FQueue.Take(deliver)) {
        NewsResult result = load(job->Request);
        if (result.Outcome == NewsOutcome::Failed && !FCancel)
            WriteErrorLine("News feed " + AddressWithoutCredentials(job->Request.Address) +
                           " not loaded: " + result.Error);
        for (NewsDelivery& delivery : FQueue.Finish(*job, std::move(result)))
            Deliver(std::move(delivery));
    }
}

void NewsFetcher::Deliver(NewsDelivery delivery) {
    if (FCancel)
        return;
    // Back on this object's thread, where FStopped is read. The object
    // outlives the workers, so the call never reaches a deleted one.
    QMetaObject::invokeMethod(
        this,
        [this, delivery = std::move(delivery)] {
            if (!FStopped)
                emit LoadFinished(delivery.Job.Client, delivery.Job.Pass, delivery.Job.Position,
                                  delivery.Result);
        },
        Qt::QueuedConnection);
}

} // namespace lumivane
