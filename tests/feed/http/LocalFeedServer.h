#pragma once

#include <string>
#include <sys/types.h>

namespace lumivane::test {

// The feed test server (tests/feed/server/feed_server.py) running on 127.0.0.1 for as long as
// this object lives.
class LocalFeedServer {
public:
    LocalFeedServer();
    ~LocalFeedServer();
    LocalFeedServer(const LocalFeedServer&) = delete;
    LocalFeedServer& operator=(const LocalFeedServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path, which starts with "/".
    std::string Url(const std::string& path) const;
    // The same path over HTTPS, served with a self-signed certificate; empty when the server
    // could not make one.
    std::string HttpsUrl(const std::string& path) const;
    // An address on a port that takes no connection: connecting there never completes.
    std::string SilentUrl(const std::string& path) const;
    // An address on a port that refuses every connection.
    std::string RefusedUrl(const std::string& path) const;
    int RefusedPort() const { return refusedPort_; }

private:
    void Stop();

    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
    int httpsPort_ = 0;
    int silentPort_ = 0;
    int refusedPort_ = 0;
};

} // namespace lumivane::test
