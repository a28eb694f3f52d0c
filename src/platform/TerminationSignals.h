#pragma once

namespace lumivane {

// Catches the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP)
// and turns each into a byte on a pipe, so that the program can end in its
// usual order from its event loop instead of dying where it stands.
class TerminationSignals {
public:
    // Installs the handlers; ReadFd() is -1 when that failed.
    TerminationSignals();
    // Puts the default handlers back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Becomes readable when a signal arrived; non-blocking.
    int ReadFd() const;
    // The number of the next signal that arrived, or 0 when none is waiting.
    int NextSignal();
};

} // namespace lumivane
