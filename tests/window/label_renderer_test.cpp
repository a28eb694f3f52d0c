#include "clock/LabelRenderer.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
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
        for (const auto& sequence : sequences) {
            LabelRenderer partial;
            for (const std::string& caption : sequence) {
                partial.Render(size, 96, caption, font, text, key);
                LabelRenderer full;
                full.Render(size, 96, caption, font, text, key);
                // A glyph's edge may round differently by a shade.
                EXPECT_LE(DifferentPixels(partial.Image(), full.Image()), 4)
                    << caption << " over " << key.alpha();
            }
            EXPECT_FALSE(partial.LastRenderWasFull());
            EXPECT_EQ(partial.Image().hasAlphaChannel(), key.alpha() == 0);
            EXPECT_EQ(partial.Image().pixel(size.width() - 1, size.height() - 1), key.rgba());
        }
    }
}

TEST(LabelRenderer, ReportsOnlyTheChangedArea) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(40);
    LabelRenderer renderer;
    const auto first = renderer.Render({600, 100}, 96, "12:37:42", font, Qt::white, Qt::gray);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], QRect(0, 0, 600, 100));
    const auto second = renderer.Render({600, 100}, 96, "12:37:43", font, Qt::white, Qt::gray);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GT(second[0].left(), 100); // the hours and minutes stay
    EXPECT_TRUE(renderer.Render({600, 100}, 96, "12:37:43", font, Qt::white, Qt::gray).empty());
}

} // namespace
} // namespace lumivane
