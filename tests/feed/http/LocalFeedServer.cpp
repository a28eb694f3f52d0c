#include "LocalFeedServer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lumivane::test {

namespace {

std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

bool WaitForExit(pid_t pid, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

LocalFeedServer::LocalFeedServer() {
    std::array<int, 2> toServer{};
    std::array<int, 2> fromServer{};
    if (pipe(toServer.data()) != 0 || pipe(fromServer.data()) != 0) {
        throw std::runtime_error("feed server: no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    std::array<char*, 3> argv{const_cast<char*>(LUMIVANE_PYTHON),
                              const_cast<char*>(LUMIVANE_FEED_SERVER), nullptr};
    const int spawned =
        posix_spawn(&pid_, LUMIVANE_PYTHON, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toServer[0]);
    close(fromServer[1]);
    stdinFd_ = toServer[1];
    if (spawned != 0) {
        close(fromServer[0]);
        close(stdinFd_);
        throw std::runtime_error("feed server: cannot start " LUMIVANE_PYTHON);
    }
    const std::string line = ReadLine(fromServer[0]);
    close(fromServer[0]);
    if (std::sscanf(line.c_str(), "%d %d %d %d", &port_, &httpsPort_, &silentPort_,
                    &refusedPort_) != 4 ||
        port_ <= 0) {
        Stop();
        throw std::runtime_error("feed server: no port announced");
    }
}

LocalFeedServer::~LocalFeedServer() {
    Stop();
}

void LocalFeedServer::Stop() {
    if (stdinFd_ >= 0) {
        close(stdinFd_); // the server ends when its standard input closes
        stdinFd_ = -1;
    }
    if (pid_ > 0 && !WaitForExit(pid_, std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

std::string LocalFeedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalFeedServer::SilentUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(silentPort_) + path;
}

std::string LocalFeedServer::RefusedUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(refusedPort_) + path;
}

std::string LocalFeedServer::HttpsUrl(const std::string& path) const {
    return httpsPort_ > 0 ? "https://127.0.0.1:" + std::to_string(httpsPort_) + path : "";
}

} // namespace lumivane::test
