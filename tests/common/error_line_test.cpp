#include "common/ErrorLine.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

// Every line starts with the command and ends in one period, whether or not
// the message brings its own.
TEST(ErrorLine, TheCommandAMessageAndOnePeriod) {
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"In /x/config.ini kann nicht geschrieben werden",
         "kestrova_lumivane: In /x/config.ini kann nicht geschrieben werden.\n"},
        {"the hot key Ctrl+K is held by another program, so it is not active.",
         "kestrova_lumivane: the hot key Ctrl+K is held by another program, so it is not "
         "active.\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        WriteErrorLine(c.message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

} // namespace
} // namespace lumivane
