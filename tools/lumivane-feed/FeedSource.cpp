/*
 * Tells addresses from file names and reads a file or standard input into memory up to a byte
 * limit. ReadFeedSource opens the source, turns directories away, then reads in chunks until end
 * of file or until one byte over the limit has arrived. Failures leave as ESourceError with the
 * source's name in the message, and the descriptor is closed on each way out by its owner object.
 */
#include "FeedSource.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivane::feeddump {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string MiBText(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

// Closes the descriptor on return and on throw, but only if it was opened here: standard input
// belongs to the process. Copying is deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd, bool owned) : FFd(fd), FOwned(owned) {}
    ~Descriptor() {
        if (FOwned && FFd >= 0)
            close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
    bool FOwned;
};

} // namespace

bool IsAddress(const std::string& source) {
    const auto end = source.find("://");
    if (end == std::string::npos || end == 0) {
        return false;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

std::string ReadFeedSource(const std::string& source, std::size_t limit) {
    const bool standardInput = source == "-";
    const std::string name = standardInput ? "standard input" : source;
    const Descriptor fd(standardInput ? STDIN_FILENO : open(source.c_str(), O_RDONLY | O_CLOEXEC),
                        !standardInput);
    if (fd.Get() < 0) {
        throw ESourceError("cannot read " + name + ": " + std::strerror(errno));
    }
    // Zeroed first, so that if fstat fails the file type test below is false and reading goes on
    // without a reservation.
    struct stat status {};
    if (fstat(fd.Get(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw ESourceError("cannot read " + name + ": it is a directory, not a feed");
    }
    std::string bytes;
    // The size only saves reallocations; the loop still reads to end of file, since a file can
    // grow or shrink meanwhile.
    if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= limit) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    // One byte more than the limit tells a source at the limit from a larger one.
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(kChunk, limit + 1 - bytes.size());
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        const ssize_t got = read(fd.Get(), bytes.data() + had, want);
        if (got < 0 && errno == EINTR) {
            // Drops the bytes added for the interrupted read, so the retry starts at the same
            // offset.
            bytes.resize(had);
            continue;
        }
        if (got < 0) {
            throw ESourceError("cannot read " + name + ": " + std::strerror(errno));
        }
        bytes.resize(had + static_cast<std::size_t>(got));
        // End of file is the only successful way out.
        if (got == 0) {
            return bytes;
        }
    }
    throw ESourceError("cannot read " + name + ": larger than " + MiBText(limit) +
                       ", the most a feed may hold (see --max-mib)");
}

} // namespace lumivane::feeddump
