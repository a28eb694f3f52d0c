#include "platform/wayland/KeyRepeat.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace lumivane {
namespace {

// Repeats come from Qt timers, so an event loop runs them.
class KeyRepeatTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "key_repeat_test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    std::vector<std::uint32_t> FRepeats;
    KeyRepeat FRepeat{[this](std::uint32_t key) { FRepeats.push_back(key); }};
};

TEST_F(KeyRepeatTest, AHeldKeyRepeatsUntilReleasedAndTheNextPressTakesOver) {
    FRepeat.SetRate(200, 10);
    FRepeat.Pressed(108, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return FRepeats.size() >= 3; }, 5000));
    EXPECT_EQ(FRepeats, std::vector<std::uint32_t>(FRepeats.size(), 108));

    // Another key pressed while the first is held repeats instead of it,
    // and the first one's release does not stop it.
    FRepeats.clear();
    FRepeat.Pressed(103, true);
    FRepeat.Released(108);
    ASSERT_TRUE(QTest::qWaitFor([this] { return FRepeats.size() >= 2; }, 5000));
    EXPECT_EQ(FRepeats, std::vector<std::uint32_t>(FRepeats.size(), 103));
    FRepeat.Released(103);
    EXPECT_FALSE(FRepeat.Running());
}

TEST_F(KeyRepeatTest, NothingRepeatsWhereTheKeymapOrTheCompositorSaysNo) {
    FRepeat.Pressed(42, false); // a modifier
    EXPECT_FALSE(FRepeat.Running());

    FRepeat.Pressed(108, true);
    EXPECT_TRUE(FRepeat.Running());
    FRepeat.SetRate(0, 600); // repeating switched off while the key is held
    EXPECT_FALSE(FRepeat.Running());
    FRepeat.Pressed(108, true);
    EXPECT_FALSE(FRepeat.Running());
}

TEST_F(KeyRepeatTest, ARepeatThatEndsTheKeysStopsItself) {
    // As when a repeated key closes the menu and the keyboard is let go.
    KeyRepeat* self = nullptr;
    int repeats = 0;
    KeyRepeat repeat([&](std::uint32_t) {
        ++repeats;
        self->Stop();
    });
    self = &repeat;
    repeat.SetRate(1000, 0);
    repeat.Pressed(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return repeats == 1; }, 5000));
    EXPECT_FALSE(repeat.Running());
}

} // namespace
} // namespace lumivane
