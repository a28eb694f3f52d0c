/*
 * Turns SIGTERM, SIGINT and SIGHUP into bytes on a socket pair, so that ordinary code can act on
 * them outside the signal handler. OnSignal writes the number to one end; the reader waits on
 * ReadFd and takes it with NextSignal. The pair is global, so a second live object would replace
 * the first one's sockets.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lumivane {

namespace {

int gSignalSockets[2] = {-1, -1};

void OnSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // Nothing else is safe in a signal handler; the reader does the rest.
    [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
    errno = savedErrno;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalSockets) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // The default actions return before the sockets close, so that OnSignal is not left writing to
    // a closed descriptor.
    for (const int signalNumber : kSignals)
        std::signal(signalNumber, SIG_DFL);
    for (int& fd : gSignalSockets) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

int TerminationSignals::ReadFd() const {
    return gSignalSockets[1];
}

int TerminationSignals::NextSignal() {
    char byte = 0;
    // The socket is non-blocking: with nothing pending this gives 0 at once.
    if (gSignalSockets[1] < 0 || ::read(gSignalSockets[1], &byte, 1) != 1)
        return 0;
    return static_cast<unsigned char>(byte);
}

} // namespace lumivane
