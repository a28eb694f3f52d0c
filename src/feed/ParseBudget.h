#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>

namespace lumivane {

// Several feeds loaded at the same time must not together hold much more
// memory than the largest one may alone. A document's parse holds memory in
// proportion to its size, so a document takes a share of its size before it
// is parsed and gives it back when its tree is freed. Large documents wait
// until their sizes fit into the budget together (one alone always fits);
// small ones never wait, so a headline of a few kilobytes is never held up
// behind a feed of megabytes.
class ParseBudget {
public:
    // Raised by Take once the budget has been stopped.
    class EStopped : public std::runtime_error {
    public:
        EStopped() : std::runtime_error("the feed loads were stopped") {}
    };

    // What one document holds of the budget until it is destroyed.
    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();

    private:
        friend class ParseBudget;
        Share(ParseBudget* budget, std::size_t bytes) : FBudget(budget), FBytes(bytes) {}
        void Release();

        ParseBudget* FBudget = nullptr;
        std::size_t FBytes = 0;
    };

    // Documents of up to `smallDocument` bytes take no share.
    ParseBudget(std::size_t bytes, std::size_t smallDocument);

    // Waits until a document of `bytes` fits. Throws EStopped when the
    // budget is stopped, also while waiting.
    Share Take(std::size_t bytes);
    // Wakes every waiting Take, and makes every later one throw.
    void Stop();

    std::size_t BytesTaken() const;
    std::size_t Waiting() const;

private:
    void Give(std::size_t bytes);

    const std::size_t FBytes;
    const std::size_t FSmallDocument;
    mutable std::mutex FMutex;
    std::condition_variable FFreed;
    std::size_t FTaken = 0;
    std::size_t FWaiting = 0;
    bool FStopped = false;
};

} // namespace lumivane
