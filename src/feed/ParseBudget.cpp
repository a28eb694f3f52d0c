/*
 * Counts the bytes of documents being parsed and makes large ones wait in Take until enough is
 * given back. The Share that Take returns carries the bytes; destroying or reassigning it calls
 * Give, which wakes the waiters. The budget must outlive its shares, since they point to it.
 */
#include "feed/ParseBudget.h"

#include <utility>

namespace lumivane {

ParseBudget::Share::Share(Share&& other) noexcept
    : FBudget(std::exchange(other.FBudget, nullptr)), FBytes(std::exchange(other.FBytes, 0)) {}

ParseBudget::Share& ParseBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // The old share goes back first, or its bytes would stay taken for good.
        Release();
        FBudget = std::exchange(other.FBudget, nullptr);
        FBytes = std::exchange(other.FBytes, 0);
    }
    return *this;
}

ParseBudget::Share::~Share() {
    Release();
}

void ParseBudget::Share::Release() {
    if (FBudget)
        FBudget->Give(FBytes);
    FBudget = nullptr;
    FBytes = 0;
}

ParseBudget::ParseBudget(std::size_t bytes, std::size_t smallDocument)
    : FBytes(bytes), FSmallDocument(smallDocument) {}

ParseBudget::Share ParseBudget::Take(std::size_t bytes) {
    std::unique_lock lock(FMutex);
    if (bytes <= FSmallDocument && !FStopped)
        return {};
    ++FWaiting;
    // With a budget of 100 and 80 taken, 30 waits; once nothing is taken, even 150 passes. A stop
    // also ends the wait.
    FFreed.wait(lock, [&] { return FStopped || FTaken == 0 || FTaken + bytes <= FBytes; });
    --FWaiting;
    if (FStopped)
        throw EStopped();
    FTaken += bytes;
    return {this, bytes};
}

void ParseBudget::Stop() {
    {
        const std::lock_guard lock(FMutex);
        FStopped = true;
    }
    FFreed.notify_all();
}

std::size_t ParseBudget::BytesTaken() const {
    const std::lock_guard lock(FMutex);
    return FTaken;
}

std::size_t ParseBudget::Waiting() const {
    const std::lock_guard lock(FMutex);
    return FWaiting;
}

void ParseBudget::Give(std::size_t bytes) {
    {
        const std::lock_guard lock(FMutex);
        FTaken -= bytes;
    }
    FFreed.notify_all();
}

} // namespace lumivane
