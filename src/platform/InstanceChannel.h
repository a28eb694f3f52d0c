#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace lumivane {

// The local socket on which the program that holds the instance lock hears
// later starts, and the one request they send on it: to show the windows.
// Plain descriptors, so that the caller's event loop watches them; nothing
// here blocks the listening side.

// One connection accepted by the listener, until its request is read.
class InstanceRequest {
public:
    enum class TState {
        Waiting, // the line is not complete yet: read again when readable
        Show,    // the request to show the windows; Answer() confirms it
        Refused, // closed early, too long or not the request: drop it
    };

    explicit InstanceRequest(int fd);
    ~InstanceRequest();
    InstanceRequest(const InstanceRequest&) = delete;
    InstanceRequest& operator=(const InstanceRequest&) = delete;

    int Descriptor() const { return FFd; }
    // Reads what has arrived, without waiting.
    TState Read();
    // Tells the later start that its request was carried out.
    void Answer();

private:
    int FFd;
    std::string FReceived;
};

class InstanceListener {
public:
    InstanceListener() = default;
    // Closes the socket and removes its name.
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Listens on `path`, open to this user only. What a crashed holder
    // left there is removed first: the caller holds the lock, so no live
    // program uses the name.
    bool Listen(const std::string& path);
    int Descriptor() const { return FFd; }
    // The next waiting connection of a process of this user; null when no
    // more wait. Connections of other users are closed.
    std::unique_ptr<InstanceRequest> Accept();

private:
    std::string FPath;
    int FFd = -1;
};

// A later start: asks the program listening on `path` to show its windows
// and waits for its answer. False when nobody listens or the answer does
// not come in time.
bool AskInstanceToShow(const std::string& path, std::chrono::milliseconds connectTimeout,
                       std::chrono::milliseconds answerTimeout);

} // namespace lumivane
