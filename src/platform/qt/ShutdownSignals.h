#pragma once

#include <QObject>

class QSocketNotifier;

namespace lumivane {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the
// user-interface thread, so that the program can end in its usual order
// and write its settings instead of dying where it stands.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

signals:
    void shutdownRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* FNotifier = nullptr;
};

} // namespace lumivane
