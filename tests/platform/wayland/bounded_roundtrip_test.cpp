#include "platform/wayland/BoundedRoundtrip.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

namespace lumivane {
namespace {

// A connection whose compositor end the test holds: it takes the requests
// and never answers.
class SilentCompositor : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        compositorEnd = ends[1];
        display = wl_display_connect_to_fd(ends[0]);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display)
            wl_display_disconnect(display);
        if (compositorEnd >= 0)
            close(compositorEnd);
    }

    wl_display* display = nullptr;
    int compositorEnd = -1;
};

TEST_F(SilentCompositor, ARoundtripEndsAtItsLimit) {
    EXPECT_EQ(RoundtripWithin(display, std::chrono::milliseconds(50)), RoundtripResult::TimedOut);
    // The request did reach the compositor's end.
    char request[64];
    EXPECT_GT(recv(compositorEnd, request, sizeof request, MSG_DONTWAIT), 0);
}

TEST_F(SilentCompositor, AClosedConnectionFailsAtOnce) {
    close(compositorEnd);
    compositorEnd = -1;
    EXPECT_EQ(RoundtripWithin(display, std::chrono::hours(1)), RoundtripResult::Failed);
}

} // namespace
} // namespace lumivane
