/*
 * Keeps one process-wide pointer to the settings still to be saved, which the exit handler or a
 * direct call takes out, whichever comes first. The lock is held during the write, so the
 * destructor waits for it and the settings outlive their use.
 */
#include "app/settings/SaveAtExit.h"

#include "app/settings/PendingSettings.h"
#include "common/ErrorLine.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace lumivane {

namespace {

PendingSettings* gPendingAtExit = nullptr;
// The settings may be written on another thread while their owner ends.
std::mutex gPendingLock;

} // namespace

void WritePendingSettingsNow() {
    const std::lock_guard lock(gPendingLock);
    if (PendingSettings* pending = std::exchange(gPendingAtExit, nullptr))
        pending->WriteRemaining(WriteErrorLine);
}

SaveAtExit::SaveAtExit(PendingSettings& pending) : FPending(&pending) {
    // A static local, so the handler is registered once however many objects are made.
    [[maybe_unused]] static const bool registered = std::atexit(WritePendingSettingsNow) == 0;
    const std::lock_guard lock(gPendingLock);
    gPendingAtExit = FPending;
}

SaveAtExit::~SaveAtExit() {
    const std::lock_guard lock(gPendingLock);
    if (gPendingAtExit == FPending)
        gPendingAtExit = nullptr;
}

} // namespace lumivane
