#pragma once

// Runs a program as a child process and measures it from outside: wall time, processor time and
// peak resident memory (wait4), everything the child allocated counted.
//
// The kernel's peak for a child starts at its parent's own peak at the moment of the start (the
// child begins in the parent's memory until it executes the program), so the parent first gives
// back what it freed and resets its peak to what it holds now: a few megabytes.

#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lumivane::bench {

struct ChildRun {
    int status = -1; // exit status, -1 when killed by a signal
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system
    double peakMB = 0;     // peak resident set (MB of 10^6 bytes)
    std::string out;       // standard output, when captured
};

inline void ResetOwnPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Standard output goes to `stdoutPath`, or is captured when that is empty; standard error is
// passed through.
inline ChildRun RunChild(const std::vector<std::string>& arguments,
                         const std::string& stdoutPath = "") {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::array<int, 2> pipeFds{-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutPath.empty()) {
        if (pipe(pipeFds.data()) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    ResetOwnPeakMemory();
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ChildRun run;
    if (pipeFds[1] >= 0) {
        close(pipeFds[1]);
        std::array<char, 65536> buffer{};
        for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) > 0;)
            run.out.append(buffer.data(), static_cast<std::size_t>(n));
        close(pipeFds[0]);
    }
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments.front());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakMB = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
    return run;
}

// A file that lives as long as this object.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& content) {
        char pattern[] = "/tmp/lumivane-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0)
            throw std::runtime_error("no temporary file");
        FPath = pattern;
        for (std::size_t written = 0; written < content.size();) {
            const ssize_t n = write(fd, content.data() + written, content.size() - written);
            if (n <= 0)
                throw std::runtime_error("cannot write " + FPath);
            written += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    ~TemporaryFile() { unlink(FPath.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

} // namespace lumivane::bench
