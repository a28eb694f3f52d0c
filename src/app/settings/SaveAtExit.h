#pragma once

namespace lumivane {

class TPendingSettings;

// Writes the pending settings when the process ends through exit() before
// the normal shutdown wrote them: Qt ends the program that way, from inside
// its event loop, when the connection to the X server breaks. Nothing of
// Qt or X is used then; failures go to standard error. One at a time; the
// pending settings must outlive it.
class TSaveAtExit {
public:
    explicit TSaveAtExit(TPendingSettings& pending);
    ~TSaveAtExit();
    TSaveAtExit(const TSaveAtExit&) = delete;
    TSaveAtExit& operator=(const TSaveAtExit&) = delete;

private:
    TPendingSettings* FPending;
};

} // namespace lumivane
