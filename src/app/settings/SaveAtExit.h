#pragma once

namespace lumivane {

class PendingSettings;

// Writes the pending settings when the process ends through exit() before
// the normal shutdown wrote them: Qt ends the program that way, from inside
// its event loop, when the connection to the X server breaks. Nothing of
// Qt or X is used then; failures go to standard error. One at a time; the
// pending settings must outlive it.
class SaveAtExit {
public:
    explicit SaveAtExit(PendingSettings& pending);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

private:
    PendingSettings* FPending;
};

// Writes the pending settings of the SaveAtExit in place now, once, where
// the process is about to end without exit() and so without its handlers.
void WritePendingSettingsNow();

} // namespace lumivane
