/*
 * Compares the help text with a stored fixture byte for byte, first as the function returns it and
 * then as the window shows it.
 */
#include "app/dialogs/FormatHelpText.h"
#include "app/dialogs/uFormat.h"
#include "clock/QtText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace lumivane {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(LUMIVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FormatHelp, TheWholeTextLineByLine) {
    const std::string expected = Fixture("format_help.txt");
    // A file that cannot be opened reads as empty, so this stops the test there.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FormatHelpText(), expected);
    TformFormat window(nullptr);
    EXPECT_EQ(ToUtf8(window.HelpText()), expected);
}

} // namespace
} // namespace lumivane
