/*
 * Checks how a list of artists and a title become one line: artists joined by commas, a dash, then
 * the title, with empty names dropped and no dash when either side is empty.
 */
#include "platform/dbus/NowPlayingText.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(NowPlayingTitle, ArtistsThenTitle) {
    const struct {
        std::vector<std::string> Artists;
        const char* Title;
        const char* Expected;
    } cases[] = {
        {{"Artist"}, "Song", "Artist - Song"},
        {{"Ann", "Bob", "Cy"}, "Song", "Ann, Bob, Cy - Song"},
        {{}, "Song", "Song"},
        {{""}, "Song", "Song"},
        {{"Ann", "", "Bob"}, "Song", "Ann, Bob - Song"},
        {{"Artist"}, "", "Artist"},
        {{}, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NowPlayingTitle(c.Artists, c.Title), c.Expected);
}

} // namespace
} // namespace lumivane
