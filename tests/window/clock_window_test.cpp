/*
 * Drives real clock windows through a controller started from a small settings text, then reads
 * back what they draw and what is saved. Time comes from a fixed noon handed to RefreshClock, so a
 * tick happens exactly when a test asks for one. Setting a format does not resize the window or
 * renew its caption by itself; a test has to tick before it looks at either.
 */
#include "ControllerTestSupport.h"
#include "clock/core/ShiftColor.h"
#include "clock/uMain.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

using ClockWindowTest = ControllerTest;

const LocalDateTime kNoon{2026, 12, 15, 12, 0, 0, 0};

TEST_F(ClockWindowTest, CyclingRunsThroughTheStripAndSavesTheOwnColour) {
    auto controller = Start("[Options_formA]\nChangingColors=1\nColor=clRed\nFormat='x'\n");
    TformMain& a = controller->ClockWindow(0);
    EXPECT_EQ(a.LabelColor(), clWhite); // until the first tick
    const ColorStrip& strip = controller->imageColors();
    // The ticks add up: 1 leads to column 1 and 598 more to column 599, the last one. The next
    // tick wraps to 0, so the strip counts 600 columns and a cycle first shows column 1, not 0.
    const struct { int ticks, column; } steps[] = {{1, 1}, {598, 599}, {1, 0}, {1, 1}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.ticks; ++i)
            a.RefreshClock(kNoon);
        EXPECT_EQ(a.ColorIndex(), step.column);
        EXPECT_EQ(a.LabelColor(), strip.CycleColor(step.column));
        EXPECT_EQ(a.KeyColor(), KeyColorFor(strip.CycleColor(step.column), nullptr));
    }
    controller->FormDestroy(ShutdownReason::Menu);
    // The file keeps neither the stored clRed nor the strip's current column, but the white the
    // window had before its first tick.
    EXPECT_NE(Written().find("[Options_formA]\nChangingColors=1\nColor=clWhite\n"),
              std::string::npos)
        << Written();
}

TEST_F(ClockWindowTest, BlankAndEmptyFormats) {
    // The quotes keep the three blanks, which would otherwise be lost at the ends of the value.
    auto controller = Start("[Options_formA]\nFormat=\"   \"\n[Options_formB]\nFormat=\n");
    TformMain& a = controller->ClockWindow(0);
    TformMain& b = controller->ClockWindow(1);
    EXPECT_EQ(a.KeyColor(), kInitialKeyColor);
    const int width = a.width();
    a.RefreshClock(kNoon);
    b.RefreshClock(kNoon);
    EXPECT_EQ(a.LabelCaption(), "   ");
    EXPECT_EQ(b.LabelCaption(), "");
    EXPECT_EQ(a.width(), width); // a blank format is never measured
    EXPECT_EQ(a.KeyColor(), kInitialKeyColor);
}

TEST_F(ClockWindowTest, GrowsToTheTextAndNeverShrinks) {
    // The digits of this font are equally wide, so the time shown at creation does not matter and
    // the widths differ by the margins alone: 100 - 15 = 85.
    auto controller = Start("[Options_formA]\nFormat=HH:nn:ss\nSize=20\nName=DejaVu Sans\n");
    TformMain& a = controller->ClockWindow(0);
    const int created = a.width();
    a.RefreshClock(kNoon);
    const int ticked = a.width();
    EXPECT_EQ(ticked - created, 100 - 15); // the creation and the tick margins
    EXPECT_EQ(a.LabelCaption(), "12:00:00");
    a.SetFormat("'a much longer text than before'");
    a.RefreshClock(kNoon);
    const int longer = a.width();
    EXPECT_GT(longer, ticked);
    a.SetFormat("ss");
    a.RefreshClock(kNoon);
    EXPECT_EQ(a.width(), longer);
    a.SetFormat("'a'$line_break$'b'$line_break$'c'");
    // Read after SetFormat but before the tick, so it is still the height for one line.
    const int oneLine = a.height();
    a.RefreshClock(kNoon);
    EXPECT_GT(a.height(), oneLine);
    EXPECT_EQ(a.LabelCaption(), "a\r\nb\r\nc");
}

// A size is saved as the settings or the options dialog gave it; drawing
// stays within what the options dialog offers, and the window within what
// a window system can make.
TEST_F(ClockWindowTest, SizesAreKeptAsGivenAndDrawnWithinBounds) {
    auto controller = Start("[Options_formA]\nSize=5000\nFormat=HH:nn:ss\n"
                            "[Options_formB]\nSize=-7\nFormat=HH:nn:ss\n");
    // The drawn size is clamped to 1..999, so 5000 becomes 999 and -7 becomes 1, while the
    // settings keep the given number.
    const struct { int window, given, drawn; } stored[] = {{0, 5000, 999}, {1, -7, 1}};
    for (const auto& c : stored) {
        const TformMain& window = controller->ClockWindow(c.window);
        EXPECT_EQ(window.LabelFont().pointSize(), c.drawn) << c.given;
        EXPECT_EQ(window.SettingsToSave().Size, c.given);
    }
    TformMain& a = controller->ClockWindow(0);
    for (const int size : {3, 999}) {
        // 2047 wide letters at 999 points ask for far more than 32767 pixels, so the bound has to
        // cut in there.
        a.ApplyOptions({std::string(2047, 'W'), clWhite, "", size, ""});
        a.RefreshClock(kNoon);
        EXPECT_EQ(a.LabelFont().pointSize(), size);
        EXPECT_EQ(a.SettingsToSave().Size, size);
        EXPECT_LE(a.width(), 32767);
        EXPECT_LE(a.height(), 32767);
    }
}

TEST_F(ClockWindowTest, WindowsAreNamedAndReadTheirOwnSections) {
    auto controller = Start("[Options_formC]\nSize=abc\nColor=notacolour\nFormat=nn\n"
                            "[Position_formC]\nLeft=$64\nTop=0x64\n[Options]\nPopup=1\n");
    EXPECT_TRUE(controller->PopupOnClick());
    const char* names[] = {"formA", "formB", "formC", "formD", "formE"};
    for (int i = 0; i < kClockWindowCount; ++i)
        EXPECT_EQ(controller->ClockWindow(i).objectName().toStdString(), names[i]);
    TformMain& c = controller->ClockWindow(2);
    // "abc" is no number, so the default size of 72 applies.
    EXPECT_EQ(c.LabelFont().pointSize(), 72);
    EXPECT_EQ(c.LabelColor(), clBlack); // an unreadable colour counts as missing
    EXPECT_EQ(c.Format(), "nn");        // and the other keys are still read
    // "$64" and "0x64" are both read as hexadecimal: 6 * 16 + 4 = 100.
    EXPECT_EQ(c.pos(), QPoint(100, 100));
}

} // namespace
} // namespace lumivane
