/*
 * Carries a signal out of its handler into Qt's event loop through a socket pair. OnSignal writes
 * the signal number as one byte to end 0, the notifier on end 1 wakes readSignal, and that emits
 * one shutdownRequested per byte. The pair is global because a handler is given no object, so one
 * instance at a time can use it.
 */
#include "platform/qt/ShutdownSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivane {

namespace {

int gSignalSockets[2] = {-1, -1};

void OnSignal(int signalNumber) {
    // write may change errno, which the code interrupted here may be about to read.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // Nothing else is safe in a signal handler; the notifier does the rest.
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
    errno = savedErrno;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalSockets) != 0)
        return;
    FNotifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    // Default handling returns before the descriptors close, so that OnSignal cannot write to a
    // closed or reused one.
    for (const int signalNumber : kSignals)
        std::signal(signalNumber, SIG_DFL);
    for (int& fd : gSignalSockets) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ShutdownSignals::readSignal() {
    char byte = 0;
    while (::read(gSignalSockets[1], &byte, 1) == 1)
        emit shutdownRequested(byte);
}

} // namespace lumivane
