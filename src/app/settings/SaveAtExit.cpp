#include "app/settings/SaveAtExit.h"

#include "app/settings/ErrorLine.h"
#include "app/settings/PendingSettings.h"

#include <cstdlib>
#include <utility>

namespace lumivane {

namespace {

PendingSettings* gPendingAtExit = nullptr;

void WritePendingAtExit() {
    if (PendingSettings* pending = std::exchange(gPendingAtExit, nullptr))
        pending->WriteRemaining(WriteErrorLine);
}

} // namespace

SaveAtExit::SaveAtExit(PendingSettings& pending) : FPending(&pending) {
    [[maybe_unused]] static const bool registered = std::atexit(WritePendingAtExit) == 0;
    gPendingAtExit = FPending;
}

SaveAtExit::~SaveAtExit() {
    if (gPendingAtExit == FPending)
        gPendingAtExit = nullptr;
}

} // namespace lumivane
