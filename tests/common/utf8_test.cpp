/*
 * Pins down which byte sequences count as UTF-8, how text is counted and cut by characters instead
 * of bytes, and how windows-1252 bytes are turned into UTF-8.
 */
#include "common/Utf8.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(Utf8, ValidityOfSequences) {
    // One literal below is split before its "e": a hex escape takes in all hex digits after it, so
    // \x9Fe would be read as a single escape.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x95\x90",
         true},
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xFC\x80\x80\x80\x80\x80", false},
        {"caf\xE9", false}, // windows-1252
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, CountingAndCuttingNeverSplitACharacter) {
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x95\x90z"; // a ü € 🕐 z
    // Eleven bytes, 1 + 2 + 3 + 4 + 1, make five characters.
    EXPECT_EQ(CodePointCount(text), 5u);
    EXPECT_EQ(FirstCodePoints(text, 0), "");
    EXPECT_EQ(FirstCodePoints(text, 2), "a\xC3\xBC");
    EXPECT_EQ(FirstCodePoints(text, 4), "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x95\x90");
    EXPECT_EQ(FirstCodePoints(text, 99), text);
    // Broken text: each stray byte counts as one character.
    EXPECT_EQ(CodePointCount("\xC3z\xE2\x82"), 3u);
    EXPECT_EQ(FirstCodePoints("\xE2\x82", 1), "\xE2\x82");
}

TEST(Utf8, Windows1252) {
    // 0x80 and 0x93 map to U+20AC and U+201C, while 0x81, which has no character there, becomes
    // U+0081.
    EXPECT_EQ(Windows1252ToUtf8("caf\xE9 \x80 \x93 \x81"),
              "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C \xC2\x81");
    EXPECT_EQ(Windows1252ToUtf8("plain"), "plain");
}

} // namespace
} // namespace lumivane
