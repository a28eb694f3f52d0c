#include "clock/core/ShortCut.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

TEST(ApplyShort, CutsToTheFirstCountAndRemovesEveryMarker) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"$short$5$$HH:nn:ss", "HH:nn"},
        {"HH:nn:ss$short$5$$", "HH:nn"},
        {"$short$3$$abcdef$short$10$$", "abc"},
        {"$short$10$$abc$short$3$$def", "abcdef"},
        {"$short$x$$HH:nn", "HH:nn"}, // no integer: nothing is cut
        {"$short$$$abc", "abc"},      // an empty count is no integer either
        {"$short$ 2$$abc", "abc"},    // nor one with a space
        {"$short$0x2$$abc", "abc"},
        {"$short$-$$abc", "abc"},
        {"$short$0$$abc", ""},
        {"$short$-2$$abc", ""},
        {"$short$+2$$abc", "ab"},
        {"$short$99999999999999999999$$abc", "abc"},
        {"$short$-99999999999999999999$$abc", ""},
        {"$short$3$$äöüß", "äöü"},      // counts characters, not bytes
        {"$short$5abc", "$short$5abc"}, // no closing "$$": nothing happens
        {"$short$(2)$$abcdef", "$short$(2)$$abcdef"},
        {"$short$2$x$$abc", "$short$2$x$$abc"}, // the count has no "$" in it
        {"\"a&&b\"$short$4$$", "\"a&&"},
        {"$short$2$$$short$", "$s"},  // the second marker is not complete
        {"plain text", "plain text"}, // no marker at all
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyShort(c.text), c.expected) << "text: " << c.text;
}

} // namespace
} // namespace lumivane
