#pragma once

#include <string>

namespace lumivane {

// Keeps one running program per settings file. The first start holds a lock
// that the system releases when the process ends, however it ends, so a
// crash never blocks the next start. Both the lock and the name of the
// channel on which the holder listens for later starts are derived from the
// settings file's canonical path and live in a folder of this user's only.
class InstanceLock {
public:
    enum class TResult {
        Acquired,      // this process is the one on the settings file
        HeldByAnother, // another process of this user holds it
        Unavailable,   // no lock can be made here; the program runs unguarded
    };

    explicit InstanceLock(const std::string& settingsFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Never blocks. Once acquired, held until this object or the process
    // ends.
    TResult TryAcquire();
    // The path of the local socket on which the holder listens; empty when
    // the lock is unavailable.
    const std::string& ChannelName() const { return FChannelName; }

private:
    std::string FLockFile;
    std::string FChannelName;
    int FFd = -1;
};

// Whether the process at the other end of a connected local socket runs as
// this user.
bool PeerIsThisUser(int socketFd);

} // namespace lumivane
