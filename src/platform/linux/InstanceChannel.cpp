/*
 * Lets a second start of the program ask the running one to show itself, over a Unix socket in the
 * file system. The asking side connects, sends one line and waits for one line back. The listening
 * side accepts peers of the same user and hands each to an InstanceRequest, which is read until it
 * gives a verdict and then answered. Sockets are non-blocking on both sides, so waiting happens
 * only in WaitFor, against a deadline.
 */
#include "platform/InstanceChannel.h"

#include "platform/InstanceLock.h"
#include "platform/linux/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumivane {

namespace {

constexpr std::string_view kShowRequest = "show\n";
constexpr std::string_view kShowAnswer = "ok\n";
// A request is one short line; a peer that sends more is not this program.
constexpr std::size_t kMaxRequestLength = 64;
constexpr mode_t kSocketMode = 0600;
constexpr int kBacklog = 8;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    // Zeroing the whole address also terminates the path, which is why a path that fills sun_path
    // completely is refused: with its 108 bytes on Linux, 107 characters are the longest.
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The remaining time is worked out anew on each round, so signals cannot stretch the wait.
        // It is clamped to 0 because poll takes a negative timeout as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched{fd, events, 0};
        const int ready =
            ::poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        // Errors and hang-ups count as ready too, so callers still have to check the socket
        // afterwards.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

// Takes ownership of `fd`, which must be non-blocking: Read relies on EAGAIN to return while the
// line is incomplete.
InstanceRequest::InstanceRequest(int fd) : FFd(fd) {}

InstanceRequest::~InstanceRequest() {
    ::close(FFd);
}

// Can be called again after Waiting, as the bytes so far are kept in FReceived. "sh" gives
// Waiting, and "ow\n" later completes the line to Show. 65 bytes without a line end, or a peer
// that closes early, give Refused.
InstanceRequest::TState InstanceRequest::Read() {
    char buffer[kMaxRequestLength + 1];
    for (;;) {
        const ssize_t count = ::read(FFd, buffer, sizeof buffer);
        if (count > 0) {
            FReceived.append(buffer, static_cast<std::size_t>(count));
            const std::size_t end = FReceived.find('\n');
            if (end != std::string::npos)
                return FReceived.compare(0, end + 1, kShowRequest) == 0 ? TState::Show
                                                                        : TState::Refused;
            if (FReceived.size() > kMaxRequestLength)
                return TState::Refused;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return TState::Waiting;
        return TState::Refused;
    }
}

void InstanceRequest::Answer() {
    // The socket is new and empty, so the short answer fits at once.
    [[maybe_unused]] const ssize_t sent =
        ::send(FFd, kShowAnswer.data(), kShowAnswer.size(), MSG_NOSIGNAL);
}

InstanceListener::~InstanceListener() {
    if (FFd < 0)
        return;
    ::close(FFd);
    ::unlink(FPath.c_str());
}

bool InstanceListener::Listen(const std::string& path) {
    sockaddr_un address;
    if (FFd >= 0 || !MakeAddress(path, address))
        return false;
    // A socket file left by a killed process would make bind fail. Anything else at that path is
    // left alone, and bind then fails.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(path.c_str());
    FileDescriptor fd(NewSocket());
    if (fd.Get() < 0 ||
        ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    FPath = path;
    // The mode is set before listen, so no peer can connect while the socket still has its default
    // permissions.
    if (::chmod(path.c_str(), kSocketMode) != 0 || ::listen(fd.Get(), kBacklog) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    // From here the destructor closes the socket and removes its file; after a failure FFd stays
    // negative and it touches neither.
    FFd = fd.Release();
    return true;
}

// Peers of other users are closed and skipped, so one of them does not hide a valid peer queued
// behind it. Null means that none is left or accept failed.
std::unique_ptr<InstanceRequest> InstanceListener::Accept() {
    for (;;) {
        const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return nullptr;
        }
        if (PeerIsThisUser(fd))
            return std::make_unique<InstanceRequest>(fd);
        ::close(fd);
    }
}

bool AskInstanceToShow(const std::string& path, std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds answerTimeout) {
    sockaddr_un address;
    FileDescriptor fd(NewSocket());
    if (!MakeAddress(path, address) || fd.Get() < 0)
        return false;
    const auto connectDeadline = std::chrono::steady_clock::now() + connectTimeout;
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        if (!WaitFor(fd.Get(), POLLOUT, connectDeadline) ||
            ::getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    if (::send(fd.Get(), kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(kShowRequest.size()))
        return false;
    // The answer has its own time limit, counted from the sent request, so a slow connection takes
    // nothing from it.
    const auto answerDeadline = std::chrono::steady_clock::now() + answerTimeout;
    std::string answer;
    char buffer[kMaxRequestLength];
    while (answer.find('\n') == std::string::npos && answer.size() <= kMaxRequestLength) {
        if (!WaitFor(fd.Get(), POLLIN, answerDeadline))
            return false;
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        if (count > 0)
            answer.append(buffer, static_cast<std::size_t>(count));
    }
    return answer == kShowAnswer;
}

} // namespace lumivane
