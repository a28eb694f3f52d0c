#include "clock/LabelRenderer.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

// What the window shows at a point: the image where it covers the window,
// the key colour elsewhere.
QRgb WindowPixel(const LabelRenderer& renderer, const QPoint& at, const QColor& key) {
    const QRect part = renderer.Visible();
    return part.contains(at) ? renderer.Image().pixel(at - part.topLeft()) : key.rgba();
}

int DifferentPixels(const LabelRenderer& a, const LabelRenderer& b, const QSize& size,
                    const QColor& key) {
    int count = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            count += WindowPixel(a, {x, y}, key) != WindowPixel(b, {x, y}, key);
    return count;
}

// Redrawing only what changed must give the very image a full drawing of
// the final text gives, over a key colour and over transparency (where the
// old glyphs must be wiped, not drawn over).
TEST(LabelRenderer, PartialRedrawsMatchAFullDrawing) {
    const std::vector<std::vector<std::string>> sequences = {
        {"12:37:42", "12:37:43", "12:38:00", "9:00:00", "19:00:00"},
        {"AVA 1", "AVA 2", "AVAW", "A", ""},
        {"ab\r\ncd", "ab\r\nce\r\nf", "x", "x\r\n\r\ny&&z"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e 1",
         "Gr\xC3\xBC\xC3\x9F"
         "e 2",
         "Gr\xC3\xBC\xC3\x9F"
         "x"},
    };
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(40);
    const QSize size(600, 300);
    const QColor text(255, 255, 255);
    for (const QColor& key : {QColor(205, 205, 205), QColor(Qt::transparent)}) {
        int partialRedraws = 0;
        for (const auto& sequence : sequences) {
            LabelRenderer partial;
            for (const std::string& caption : sequence) {
                const QRect before = partial.Visible();
                partial.Render(size, 96, caption, font, text, key);
                // Only text that covers more of the window than before
                // draws everything.
                if (partial.Visible() == before) {
                    EXPECT_FALSE(partial.LastRenderWasFull()) << caption;
                    ++partialRedraws;
                }
                LabelRenderer full;
                full.Render(size, 96, caption, font, text, key);
                // A glyph's edge may round differently by a shade.
                EXPECT_LE(DifferentPixels(partial, full, size, key), 4)
                    << caption << " over " << key.alpha();
            }
            if (!partial.Image().isNull()) {
                EXPECT_EQ(partial.Image().hasAlphaChannel(), key.alpha() == 0);
            }
            EXPECT_EQ(WindowPixel(partial, {size.width() - 1, size.height() - 1}, key), key.rgba());
        }
        EXPECT_GE(partialRedraws, 6);
    }
}

// The window keeps room around its text; the image keeps only what the
// text has covered, and does not shrink when the text does.
TEST(LabelRenderer, TheImageCoversTheTextNotTheWindowsRoom) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(40);
    const QSize window(900, 400);
    LabelRenderer renderer;
    renderer.Render(window, 96, "12:37:42", font, Qt::white, Qt::gray);
    const QRect first = renderer.Visible();
    EXPECT_LT(first.height(), window.height() / 2);
    EXPECT_LT(first.width(), window.width() * 2 / 3);
    EXPECT_EQ(renderer.WindowPart(), first);
    EXPECT_EQ(renderer.Image().size(), first.size());
    renderer.Render(window, 96, "1", font, Qt::white, Qt::gray);
    EXPECT_EQ(renderer.Visible(), first);
    // Of a window partly off the screens, only the visible part is kept.
    const QRect visible(200, 0, 700, 400);
    renderer.Render(visible, 1.0, 96, "12:37:42", font, Qt::white, Qt::gray);
    EXPECT_EQ(renderer.Visible(), first & visible);
    EXPECT_TRUE(renderer.RenderedFor(visible));
    // At twice the scale the image has twice the pixels of its part of the
    // window.
    LabelRenderer scaled;
    scaled.Render(QRect(QPoint(0, 0), window), 2.0, 192, "12:37:42", font, Qt::white, Qt::gray);
    EXPECT_EQ(scaled.Image().size(), scaled.WindowPart().size() * 2);
}

TEST(LabelRenderer, ReportsOnlyTheChangedArea) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(40);
    LabelRenderer renderer;
    const auto first = renderer.Render({600, 100}, 96, "12:37:43", font, Qt::white, Qt::gray);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], renderer.Visible());
    // The 2 takes no more room than the 3 had taken.
    renderer.Render({600, 100}, 96, "12:37:42", font, Qt::white, Qt::gray);
    const auto third = renderer.Render({600, 100}, 96, "12:37:43", font, Qt::white, Qt::gray);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_GT(third[0].left(), 100); // the hours and minutes stay
    EXPECT_TRUE(renderer.Render({600, 100}, 96, "12:37:43", font, Qt::white, Qt::gray).empty());
}

} // namespace
} // namespace lumivane
