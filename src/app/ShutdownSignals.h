#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

class QSocketNotifier;

namespace lumivane {

// Delivers SIGTERM, SIGINT and SIGHUP as a Qt signal on the user-interface
// thread, so that the program can end in its usual order and write its
// settings.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);

signals:
    void shutdownRequested(int signalNumber);

private:
    void readSignals();

    TerminationSignals FSignals;
    QSocketNotifier* FNotifier = nullptr;
};

} // namespace lumivane
