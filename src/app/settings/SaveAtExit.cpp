#include "app/settings/SaveAtExit.h"

#include "app/settings/PendingSettings.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace lumivane {

namespace {

constexpr const char* kProgramName = "kestrova_lumivane";

TPendingSettings* gPendingAtExit = nullptr;

void WritePendingAtExit() {
    if (TPendingSettings* pending = std::exchange(gPendingAtExit, nullptr))
        pending->WriteRemaining(ReportSaveFailureOnStandardError);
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

void ReportSaveFailureOnStandardError(const std::string& message) {
    std::fprintf(stderr, "%s: %s.\n", kProgramName, message.c_str());
    std::fflush(stderr);
}

} // namespace lumivane
