#include "clock/core/ColorStrip.h"
#include "clock/core/FormatSettings.h"
#include "clock/uMain.h"
#include "platform/qt/PaintedSurface.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace lumivane {
namespace {

const LocalDateTime kNoon{2026, 12, 15, 12, 0, 0, 0};

// Where no X11 window takes the clock's pixels (a Wayland session without
// XWayland), Qt paints the window through its backing store with an alpha
// channel, and a new text repaints only the part that changed.
class QtPaintedWindow {
public:
    explicit QtPaintedWindow(const char* format) {
        ClockWindowSettings stored;
        stored.Format = format;
        stored.Color = clWhite;
        stored.Name = "DejaVu Sans";
        stored.Size = 48;
        stored.Left = 0;
        stored.Top = 0;
        FWindow = std::make_unique<TformMain>(
            'A', FSettings, FColors, TVariableSources{},
            [](QWidget& window) { return std::make_unique<PaintedSurface>(window, true); });
        FWindow->FormCreate(stored, kNoon);
        FWindow->ShowClockWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
        FWindow->RefreshClock(kNoon);
    }

    TformMain& Window() { return *FWindow; }

    // What the backing store holds once the window has painted what it was
    // asked to: the pixels the compositor would show.
    QImage Shown(const QImage& before = {}) {
        const QDeadlineTimer deadline(5000);
        QImage shown;
        do {
            QCoreApplication::processEvents();
            shown = FWindow->screen()->grabWindow(FWindow->winId()).toImage();
        } while (shown == before && !deadline.hasExpired());
        return shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private:
    TFormatSettings FSettings = TFormatSettings::German();
    ColorStrip FColors;
    std::unique_ptr<TformMain> FWindow;
};

TEST(ClockWindowPainting, ARedrawThroughQtLeavesExactlyTheNewText) {
    QtPaintedWindow changing("'8'");
    const QImage eight = changing.Shown();
    changing.Window().SetFormat("'1'");
    changing.Window().RefreshClock(kNoon);
    const QImage afterChange = changing.Shown(eight);

    QtPaintedWindow fresh("'1'");
    const QImage one = fresh.Shown();
    ASSERT_EQ(one.size(), eight.size()); // the digits are equally wide
    ASSERT_NE(one, eight);
    // Nothing of the 8 is left beside the 1.
    EXPECT_EQ(afterChange, one);
}

} // namespace
} // namespace lumivane
