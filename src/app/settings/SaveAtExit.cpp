#include "app/settings/SaveAtExit.h"

#include "app/settings/ErrorLine.h"
#include "app/settings/PendingSettings.h"

#include <cstdlib>
#include <utility>

namespace lumivane {

namespace {

TPendingSettings* gPendingAtExit = nullptr;

void WritePendingAtExit() {
    if (TPendingSettings* pending = std::exchange(gPendingAtExit, nullptr))
        pending->WriteRemaining(WriteErrorLine);
}

} // namespace

TSaveAtExit::TSaveAtExit(TPendingSettings& pending) : FPending(&pending) {
    [[maybe_unused]] static const bool registered = std::atexit(WritePendingAtExit) == 0;
    gPendingAtExit = FPending;
}

TSaveAtExit::~TSaveAtExit() {
    if (gPendingAtExit == FPending)
        gPendingAtExit = nullptr;
}

} // namespace lumivane
