/*
 * Checks how a stored hot key number splits into a key code in the low byte and the bits 0x2000
 * for Shift, 0x4000 for Ctrl and 0x8000 for Alt, and which of these numbers yield a grab.
 */
#include "common/HotKeyValue.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(HotKeyValue, OnlyCtrlOrCtrlShiftWithAKeyRegisters) {
    const struct {
        int stored;
        std::optional<HotKeyGrab> grab;
    } cases[] = {
        {0x404B, HotKeyGrab{0x4B, kHotKeyControl}},                // Ctrl+K
        {0x604B, HotKeyGrab{0x4B, kHotKeyControl | kHotKeyShift}}, // Ctrl+Shift+K
        {0x4070, HotKeyGrab{0x70, kHotKeyControl}},                // Ctrl+F1
        {0x1404B, HotKeyGrab{0x4B, kHotKeyControl}},               // bits above 16 do not count
        {0xC04B, std::nullopt},                                    // Ctrl+Alt
        {0xE04B, std::nullopt},                                    // Ctrl+Shift+Alt
        {0x804B, std::nullopt},                                    // Alt
        {0x204B, std::nullopt},                                    // Shift alone
        {0x004B, std::nullopt},                                    // no modifier
        {0x4000, std::nullopt},                                    // Ctrl without a key
        {0, std::nullopt},
    };
    // Printed in hex so that a failure can be found in the table as it is written there.
    for (const auto& c : cases)
        EXPECT_EQ(RegisteredHotKey(c.stored), c.grab) << std::hex << c.stored;
}

TEST(HotKeyValue, DecodesKeyAndModifiers) {
    // 0xE041 is 0x8000 + 0x4000 + 0x2000 + 0x41. Decoding keeps Alt, although RegisteredHotKey
    // turns down such a value.
    const HotKeyValue value = HotKeyValue::Decode(0xE041);
    EXPECT_EQ(value.virtualKey, 0x41);
    EXPECT_EQ(value.modifiers, kHotKeyShift | kHotKeyControl | kHotKeyAlt);
}

} // namespace
} // namespace lumivane
