/*
 * Forwards termination signals from the descriptor of FSignals to the Qt event loop; with a
 * negative descriptor, no notifier exists.
 */
#include "app/ShutdownSignals.h"

#include <QSocketNotifier>

namespace lumivane {

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    if (FSignals.ReadFd() < 0)
        return;
    FNotifier = new QSocketNotifier(FSignals.ReadFd(), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignals);
}

void ShutdownSignals::readSignals() {
    // Reads until 0, so signals that share one activation are all emitted.
    while (const int signalNumber = FSignals.NextSignal())
        emit shutdownRequested(signalNumber);
}

} // namespace lumivane
