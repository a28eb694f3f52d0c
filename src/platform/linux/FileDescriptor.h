#pragma once

#include <unistd.h>
#include <utility>

namespace lumivane {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : FFd(fd) {}
    ~FileDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return FFd; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(FFd, -1); }
    // Closes now and reports whether the last writes reached the file.
    bool Close() { return ::close(Release()) == 0; }

private:
    int FFd;
};

} // namespace lumivane
