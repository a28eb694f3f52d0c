#include "clock/core/LabelDisplayText.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(LabelDisplayText, AmpersandsAsTheLabelDrawsThem) {
    const struct {
        const char* Text;
        TLabelDisplay Expected;
    } cases[] = {
        {"", {"", {}}},
        {"Tom && Jerry", {"Tom & Jerry", {}}},
        {"&Datei", {"Datei", {0}}},
        {"a&b&c", {"abc", {1, 2}}},
        {"&&&x", {"&x", {1}}},
        {"&&&&", {"&&", {}}},
        {"end&", {"end", {}}},
        {"&", {"", {}}},
        // Positions count characters: the "Ö" is two bytes but one place.
        {"Ö&ü&&", {"Öü&", {1}}},
        {"a\r\n&b", {"a\r\nb", {3}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutLabelText(c.Text), c.Expected) << c.Text;
        EXPECT_EQ(LabelDisplayText(c.Text), c.Expected.Text) << c.Text;
    }
}

TEST(LabelDisplayText, ReadAsShownWithOneLineFeedPerLineBreak) {
    const struct {
        const char* Text;
        const char* Read;
    } cases[] = {
        {"12:34", "12:34"},
        {"Mo\r\n12:34\r\n", "Mo\n12:34\n"},
        // Marks count per line, as the label draws each line on its own.
        {"a&\r\n&&b", "a\n&b"},
        // Drawn as nothing, so not read: a lone CR or LF, a tab.
        {"a\rb\nc\td", "abcd"},
        {"\r\r\n\n", "\n"},
        {"Grüße &&", "Grüße &"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelReadText(c.Text), c.Read) << c.Text;
}

} // namespace
} // namespace lumivane
