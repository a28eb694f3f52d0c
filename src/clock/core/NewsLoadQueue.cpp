/*
 * Hands feed downloads to worker threads and lets passes share results. A job goes from FPending
 * through Take to a worker, which reports back through Finish; on the way Take may answer it from
 * FRecent or park it under its address in FDownloading. FMutex guards all of this state, and
 * PassTag decides whether two jobs may share, since jobs of one pass never do.
 */
#include "clock/core/NewsLoadQueue.h"

#include <algorithm>
#include <iterator>

namespace lumivane {

NewsLoadQueue::NewsLoadQueue(std::chrono::seconds shareTime) : FShareTime(shareTime) {}

void NewsLoadQueue::Add(std::vector<NewsLoadJob> jobs) {
    {
        const std::lock_guard lock(FMutex);
        if (FStopped)
            return;
        std::move(jobs.begin(), jobs.end(), std::back_inserter(FPending));
    }
    FReady.notify_all();
}

std::optional<NewsLoadJob> NewsLoadQueue::Take(const std::function<void(NewsDelivery)>& shared) {
    std::unique_lock lock(FMutex);
    while (!FStopped) {
        ForgetOldLoads(Clock::now());
        while (!FPending.empty()) {
            NewsLoadJob job = std::move(FPending.front());
            FPending.pop_front();
            const std::string& address = job.Request.Address;
            if (const auto recent = FRecent.find(address);
                recent != FRecent.end() && recent->second.PassTag != job.PassTag) {
                NewsDelivery delivery{std::move(job), recent->second.Result};
                // The callback runs without the lock, so it may call the queue itself. The
                // delivery already holds a copy of the result, as FRecent may change meanwhile.
                lock.unlock();
                shared(std::move(delivery));
                lock.lock();
                continue;
            }
            // The first job for an address creates the entry with its own tag. Further jobs of
            // that pass raise Running and download as well, while a job of another pass is parked
            // in Waiting.
            const auto [downloading, added] =
                FDownloading.try_emplace(address, Downloading{job.PassTag, 0, {}});
            if (!added && downloading->second.PassTag != job.PassTag) {
                downloading->second.Waiting.push_back(std::move(job));
                continue;
            }
            ++downloading->second.Running;
            return job;
        }
        ++FIdle;
        FReady.wait(lock);
        --FIdle;
    }
    return std::nullopt;
}

std::size_t NewsLoadQueue::Unclaimed() const {
    const std::lock_guard lock(FMutex);
    // Three pending jobs and one idle worker give 2. The comparison comes first because the
    // unsigned difference would wrap with more workers than jobs.
    return FPending.size() > FIdle ? FPending.size() - FIdle : 0;
}

std::size_t NewsLoadQueue::Idle() const {
    const std::lock_guard lock(FMutex);
    return FIdle;
}

std::vector<NewsDelivery> NewsLoadQueue::Finish(const NewsLoadJob& job, NewsResult result) {
    std::vector<NewsDelivery> deliveries;
    {
        const std::lock_guard lock(FMutex);
        const std::string& address = job.Request.Address;
        const auto downloading = FDownloading.find(address);
        std::vector<NewsLoadJob> waiting;
        // The entry is gone if Stop ran during the download; the job's own delivery is still
        // returned.
        if (downloading != FDownloading.end()) {
            const bool last = --downloading->second.Running == 0;
            // A failure leaves the waiting jobs to download themselves, once no download of
            // their address is left that may still succeed.
            if (result.Outcome == NewsOutcome::Loaded || last)
                waiting.swap(downloading->second.Waiting);
            if (last)
                FDownloading.erase(downloading);
        }
        // Only Loaded is shared. NotModified answers the validators of one request, so it says
        // nothing to a waiting job with others; such jobs return to the front of the queue, ahead
        // of newer ones.
        if (result.Outcome == NewsOutcome::Loaded) {
            FRecent[address] = {Clock::now(), job.PassTag, result};
            for (NewsLoadJob& other : waiting)
                deliveries.push_back({std::move(other), result});
        } else if (!FStopped) {
            FPending.insert(FPending.begin(), std::make_move_iterator(waiting.begin()),
                            std::make_move_iterator(waiting.end()));
        }
    }
    if (result.Outcome != NewsOutcome::Loaded)
        FReady.notify_all();
    // The result is moved only here, after the copies for the waiting jobs and the last look at
    // Outcome.
    deliveries.insert(deliveries.begin(), {job, std::move(result)});
    return deliveries;
}

void NewsLoadQueue::Stop() {
    {
        const std::lock_guard lock(FMutex);
        FStopped = true;
        FPending.clear();
        FDownloading.clear();
    }
    FReady.notify_all();
}

void NewsLoadQueue::ForgetOldLoads(Clock::time_point now) {
    // With a share time of 60 seconds, a load 59 seconds old is kept and one of exactly 60 is
    // dropped.
    std::erase_if(FRecent, [this, now](const auto& entry) {
        return now - entry.second.At >= FShareTime || now < entry.second.At;
    });
}

} // namespace lumivane
