#include "app/NewsFetcher.h"

#include "feed/IdHTTP.h"
#include "feed/SimpleFeed.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace lumivane {

// The worker's side: the feed component, its HTTP client and the loader,
// made on the worker thread at its first pass, so that setting up the HTTP
// library never holds up the user interface.
class NewsFetcher::Worker : public QObject {
public:
    Worker(const std::atomic<bool>& cancel, std::chrono::seconds shareTime)
        : FCancel(cancel), FShareTime(shareTime) {}

    std::vector<NewsResult> RunPass(const std::vector<NewsRequest>& requests,
                                    std::uint64_t passTag) {
        std::vector<NewsResult> results;
        for (const NewsRequest& request : requests) {
            if (FCancel)
                break;
            results.push_back(Load(request, passTag));
            if (results.back().Outcome == NewsOutcome::Failed && !FCancel)
                std::fprintf(stderr, "News feed %s not loaded: %s\n",
                             AddressWithoutCredentials(request.Address).c_str(),
                             results.back().Error.c_str());
        }
        return results;
    }

private:
    // Never throws: an exception must not reach the thread's event loop.
    NewsResult Load(const NewsRequest& request, std::uint64_t passTag) {
        try {
            return Loader().Load(request, passTag, NewsLoader::Clock::now());
        } catch (const std::exception& error) { // the HTTP library could not start
            return {NewsOutcome::Failed, {}, {}, error.what()};
        }
    }

    NewsLoader& Loader() {
        if (!FLoader) {
            FHttp = std::make_unique<TIdHTTP>();
            FHttp->SetCancelFlag(&FCancel);
            FFeed = std::make_unique<TSimpleFeed>();
            FFeed->SetIndyHTTP(FHttp.get());
            FLoader = std::make_unique<NewsLoader>(*FFeed, *FHttp, FShareTime);
        }
        return *FLoader;
    }

    const std::atomic<bool>& FCancel;
    const std::chrono::seconds FShareTime;
    std::unique_ptr<TIdHTTP> FHttp;     // IdHTTP
    std::unique_ptr<TSimpleFeed> FFeed; // simpleFeed
    std::unique_ptr<NewsLoader> FLoader;
};

NewsFetcher::NewsFetcher(QObject* parent, std::chrono::seconds shareTime)
    : QObject(parent), FWorker(new Worker(FCancel, shareTime)) {
    FThread.setObjectName(QStringLiteral("news"));
    FWorker->moveToThread(&FThread);
}

NewsFetcher::~NewsFetcher() {
    Stop();
    delete FWorker;
}

void NewsFetcher::StartPass(int client, std::uint64_t pass, std::vector<NewsRequest> requests) {
    if (FStopped)
        return;
    if (!FThread.isRunning())
        FThread.start();
    const std::uint64_t tag = ++FPassesAsked;
    Worker* worker = FWorker;
    QMetaObject::invokeMethod(
        FWorker,
        [this, worker, client, pass, tag, requests = std::move(requests)] {
            std::vector<NewsResult> results = worker->RunPass(requests, tag);
            if (FCancel)
                return;
            // Back on this object's thread, where FStopped is read.
            QMetaObject::invokeMethod(
                this,
                [this, client, pass, results = std::move(results)] {
                    if (!FStopped)
                        emit PassFinished(client, pass, results);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void NewsFetcher::RequestStop() {
    FStopped = true;
    FCancel = true;
    FThread.quit();
}

void NewsFetcher::Stop() {
    RequestStop();
    FThread.wait();
}

} // namespace lumivane
