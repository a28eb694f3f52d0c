#include "platform/AtomicFile.h"

#include "platform/linux/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kNewFolderMode = 0700;
// As the kernel's own limit on nested links, so that a loop ends.
constexpr int kMaxLinkDepth = 40;
// A temporary file's name: "." + the file's name + "." + six characters of
// these, as mkostemp makes them.
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
// Tries at a free temporary name before giving up.
constexpr int kNameAttempts = 100;

[[noreturn]] void RaiseErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The file a chain of symbolic links ends at; the name itself when it is
// no link. The target need not exist yet.
fs::path FinalTarget(fs::path path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            throw std::system_error(error, "readlink");
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw std::system_error(ELOOP, std::generic_category(), "readlink");
}

mode_t ModeForReplacement(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    if (errno != ENOENT)
        RaiseErrno("stat");
    return kNewFileMode;
}

void CreateFolders(const fs::path& folder) {
    if (folder.empty())
        return;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return;
    if (errno != ENOENT)
        RaiseErrno("stat");
    CreateFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST)
        RaiseErrno("mkdir");
}

void WriteAll(int fd, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseErrno("write");
        written += static_cast<std::size_t>(n);
    }
}

// Makes the rename itself durable; the new content is already complete in
// the file, so a failure here is no reason to report the write as failed.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void WriteTemporaryFile(int fd, const std::string& content, mode_t mode) {
    if (::fchmod(fd, mode) != 0)
        RaiseErrno("fchmod");
    WriteAll(fd, content);
    if (::fsync(fd) != 0)
        RaiseErrno("fsync");
}

std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kSuffixLength || !name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    return name.find_first_not_of(kSuffixCharacters) == std::string_view::npos;
}

std::string RandomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        suffix += kSuffixCharacters[pick(generator)];
    return suffix;
}

// Renames the complete temporary file over the target; removes it when
// that fails.
void MoveIntoPlace(const std::string& temporary, const fs::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(renameError, std::generic_category(), "rename");
    }
}

// Writes the content to a file without a name, gives it a name only once
// it is complete and on disk, and renames it over the target. False, with
// nothing written, where the file system or the kernel has no unnamed files
// or /proc is missing to name one.
bool ReplaceThroughUnnamedFile(const fs::path& target, const std::string& content, mode_t mode) {
    const fs::path folder = target.parent_path();
    FileDescriptor file(
        ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.Get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        RaiseErrno("open");
    }
    WriteTemporaryFile(file.Get(), content, mode);
    const std::string unnamed = "/proc/self/fd/" + std::to_string(file.Get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary =
            (folder / (TemporaryPrefix(target) + RandomSuffix())).string();
        if (::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            // Renamed at once: only a kill between these two calls leaves
            // the named file (for RemoveStaleTemporaries). The content is
            // on disk already, closing can lose nothing.
            MoveIntoPlace(temporary, target);
            return true;
        }
        const int linkError = errno;
        if (linkError == ENOENT && ::access(unnamed.c_str(), F_OK) != 0)
            return false; // no /proc
        if (linkError != EEXIST)
            throw std::system_error(linkError, std::generic_category(), "linkat");
    }
    throw std::system_error(EEXIST, std::generic_category(), "linkat");
}

// The same through a named temporary file, for file systems without
// unnamed ones; a kill while it is written leaves it for
// RemoveStaleTemporaries.
void ReplaceThroughNamedFile(const fs::path& target, const std::string& content, mode_t mode) {
    std::string temporary = (target.parent_path() / (TemporaryPrefix(target) + "XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
        RaiseErrno("mkostemp");
    try {
        WriteTemporaryFile(file.Get(), content, mode);
        if (!file.Close())
            RaiseErrno("close");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    MoveIntoPlace(temporary, target);
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the
    // program; only a regular file is read.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        RaiseErrno("open");
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        RaiseErrno("fstat");
    if (!S_ISREG(info.st_mode))
        throw std::system_error(EINVAL, std::generic_category(), "open");
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseErrno("read");
        if (n == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

void ReplaceFileContent(const std::string& fileName, const std::string& content) {
    const fs::path target = FinalTarget(fileName);
    const fs::path folder = target.parent_path();
    const mode_t mode = ModeForReplacement(target);
    CreateFolders(folder);
    if (!ReplaceThroughUnnamedFile(target, content, mode))
        ReplaceThroughNamedFile(target, content, mode);
    SyncFolder(folder);
}

void RemoveStaleTemporaries(const std::string& fileName) {
    fs::path target;
    try {
        target = FinalTarget(fileName);
    } catch (const std::system_error&) {
        return;
    }
    const std::string prefix = TemporaryPrefix(target);
    const fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat info {};
        if (IsTemporaryName(entry->path().filename().string(), prefix) &&
            ::lstat(entry->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlink(entry->path().c_str());
    }
}

} // namespace lumivane
