/*
 * Tests the socket through which a later start asks the running program to show itself, using real
 * Unix sockets in a temporary folder. The test plays the running side: it listens on Path(), and
 * Serve takes one connection through to its final state. The asking side is either
 * AskInstanceToShow or raw bytes from SendRaw. Listening has to come first, since a connection to
 * a name nobody listens on is refused at once.
 */
#include "platform/InstanceChannel.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TState = InstanceRequest::TState;

class InstanceChannelTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lumivane-channel-XXXXXX";
        FFolder = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    std::string Path() const { return (FFolder / "channel.socket").string(); }

    // Waits for the next connection and reads it until its request is
    // complete, as the running program's event loop does.
    static TState Serve(InstanceListener& listener) {
        pollfd watched{listener.Descriptor(), POLLIN, 0};
        // Each wait ends after five seconds with Waiting, a result no test expects, so a stalled
        // exchange fails the test instead of hanging it.
        if (::poll(&watched, 1, 5000) != 1)
            return TState::Waiting;
        auto request = listener.Accept();
        if (!request)
            return TState::Waiting;
        // A stream may deliver the request in pieces, so Waiting means polling again for the rest.
        for (;;) {
            const TState state = request->Read();
            if (state == TState::Show)
                request->Answer();
            if (state != TState::Waiting)
                return state;
            pollfd readable{request->Descriptor(), POLLIN, 0};
            if (::poll(&readable, 1, 5000) != 1)
                return TState::Waiting;
        }
    }

    // Connects and sends `bytes` as something other than this program might.
    int SendRaw(const std::string& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // One byte less than the array holds, so the zeroed address keeps its closing zero.
        Path().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
        // The caller owns the descriptor and has to close it.
        return fd;
    }

    fs::path FFolder;
};

TEST_F(InstanceChannelTest, ALaterStartIsHeardAndAnswered) {
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(Path()));
    EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Asked from a second thread because the call waits for an answer that only Serve, on this
    // thread, can give.
    auto asked =
        std::async(std::launch::async, [this] { return AskInstanceToShow(Path(), 1s, 3s); });
    EXPECT_EQ(Serve(listener), TState::Show);
    EXPECT_TRUE(asked.get());
}

TEST_F(InstanceChannelTest, WhatACrashedHolderLeftIsReplacedAndAnEndedOneLeavesNothing) {
    {
        // A holder killed before it could remove its socket leaves the name.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Path().copy(address.sun_path, sizeof address.sun_path - 1);
        // Binding creates the name in the file system and closing the descriptor does not remove
        // it.
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
        EXPECT_FALSE(AskInstanceToShow(Path(), 200ms, 200ms));
        InstanceListener listener;
        EXPECT_TRUE(listener.Listen(Path()));
    }
    // The listener ended with the block above and took its socket file along.
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_FALSE(AskInstanceToShow(Path(), 200ms, 200ms));
}

TEST_F(InstanceChannelTest, AnythingButTheRequestIsRefusedWithoutAnAnswer) {
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(Path()));
    // A wrong line, a line cut short and a long run without any line end. The last must be refused
    // while its sender is still connected.
    for (const std::string& bytes :
         {std::string("hello\n"), std::string("show"), std::string(100, 'x')}) {
        SCOPED_TRACE(bytes);
        const int fd = SendRaw(bytes);
        if (bytes == "show")
            ::shutdown(fd, SHUT_WR); // ends before the line does
        EXPECT_EQ(Serve(listener), TState::Refused);
        char answer[8];
        // Either -1 for nothing to read or 0 for a closed connection; a positive count would be an
        // answer.
        EXPECT_LE(::recv(fd, answer, sizeof answer, MSG_DONTWAIT), 0);
        ::close(fd);
    }
}

} // namespace
} // namespace lumivane
