#include "platform/InstanceLock.h"

#include "common/ProgramIdentity.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kLockFileMode = 0600;

// FNV-1a: stable across builds, so that every version of the program finds
// the same lock for the same file.
std::string PathHash(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A folder that only this user can enter: created when missing, refused
// when it is a link, someone else's, or open to others.
bool IsPrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The program's folder in $XDG_RUNTIME_DIR, or a folder of this user's in /tmp
// when the variable is not set; empty when neither is private.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && fs::path(runtime).is_absolute())
        folder = (fs::path(runtime) / kProgramFolderName).string();
    else
        folder = "/tmp/" + std::string(kProgramFolderName) + "-" + std::to_string(::geteuid());
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string CanonicalPath(const std::string& fileName) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(fileName, error), error);
    return error ? fileName : canonical.string();
}

} // namespace

InstanceLock::InstanceLock(const std::string& settingsFile) {
    const std::string folder = RuntimeFolder();
    if (folder.empty())
        return;
    const std::string base = folder + "/" + PathHash(CanonicalPath(settingsFile));
    FLockFile = base + ".lock";
    FChannelName = base + ".socket";
}

InstanceLock::~InstanceLock() {
    if (FFd >= 0)
        ::close(FFd);
}

InstanceLock::TResult InstanceLock::TryAcquire() {
    if (FFd >= 0)
        return TResult::Acquired;
    if (FLockFile.empty())
        return TResult::Unavailable;
    // Never follows a link and never waits on a FIFO put in its place.
    const int fd = ::open(FLockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          kLockFileMode);
    if (fd < 0)
        return TResult::Unavailable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return TResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? TResult::HeldByAnother : TResult::Unavailable;
    }
    FFd = fd;
    return TResult::Acquired;
}

bool PeerIsThisUser(int socketFd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
}

} // namespace lumivane
