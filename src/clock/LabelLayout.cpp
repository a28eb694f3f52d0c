/*
 * Turns a caption into placed glyphs and underlines, line by line. Lay starts afresh when font or
 * resolution differs, splits the caption, and hands LayLine only the lines near the visible area
 * that are not cached with the same text. LayLine shapes a line with QTextLayout and finds or
 * rasterises the masks of its glyphs. The masks lie in the caller's GlyphMasks under keys that
 * count on the order of FFonts, so both are cleared together, and a caller must pass the same
 * GlyphMasks each time.
 */
#include "clock/LabelLayout.h"

#include "clock/GlyphRasterizer.h"
#include "clock/QtText.h"
#include "clock/core/LabelDisplayText.h"
#include "common/Utf8.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace lumivane {

namespace {

// The label draws control characters as nothing.
QString Drawable(std::string_view text) {
    QString result = ToQString(text);
    // One character replaces one, so the text keeps its length.
    for (QChar& c : result)
        if (c.unicode() < 0x20)
            c = QChar(0x200B);
    return result;
}

// A lone CR or LF stays within its line. "a\r\nb\r\n" gives "a", "b" and an empty line, and an
// empty text gives one empty line.
std::vector<std::string> SplitAtLineBreaks(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find("\r\n", start);
        lines.push_back(
            text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos)
            return lines;
        start = pos + 2;
    }
}

ShapeRect ToShapeRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

std::vector<LabelLine> LabelLayout::Lay(const std::string& caption, const QFont& font, int dpi,
                                        const QRect& visible, GlyphMasks& masks) {
    // The null device marks the first call, before which FMetrics holds nothing.
    if (font != FFont || dpi != FDpi || FDevice.isNull())
        Reset(font, dpi, masks);
    // Cached items were picked for the old visible area and may lack glyphs that the new one
    // shows. LayLine reads FVisible, so it is set before any line is laid.
    if (visible != FVisible) {
        FVisible = visible;
        FLines.clear();
    }
    const std::vector<std::string> lines = SplitAtLineBreaks(caption);
    const int height = FMetrics->height();
    FLines.resize(lines.size());
    std::vector<LabelLine> result(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = static_cast<int>(i) * height;
        // Ink may reach a line height beyond its own line.
        if (top + 2 * height <= visible.top() || top - height > visible.bottom()) {
            FLines[i] = {};
            continue;
        }
        // The flag tells a line never laid from one laid with empty text.
        if (!FLines[i].laid || FLines[i].text != lines[i])
            FLines[i] = {true, lines[i], LayLine(lines[i], top, masks)};
        result[i] = FLines[i].items;
    }
    return result;
}

void LabelLayout::Reset(const QFont& font, int dpi, GlyphMasks& masks) {
    FFont = font;
    FDpi = dpi;
    FDevice = QImage(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 metres: 96 dpi gives 3780 dots. The metrics take up the resolution when
    // made, so the device is set first.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    FDevice.setDotsPerMeterX(dotsPerMeter);
    FDevice.setDotsPerMeterY(dotsPerMeter);
    FMetrics.emplace(FFont, &FDevice);
    FFonts.clear();
    FLines.clear();
    masks.Clear();
    ++FGeneration;
}

LabelLine LabelLayout::LayLine(const std::string& line, int top, GlyphMasks& masks) {
    const TLabelDisplay display = LayoutLabelText(line);
    QTextLayout layout(Drawable(display.Text), FFont, &FDevice);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return {};

    const QFontMetrics& metrics = *FMetrics;
    const int baseline = top + metrics.ascent();
    const QRect visible = FVisible;
    LabelLine items;
    for (const QGlyphRun& run : textLine.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < glyphs.size(); ++k) {
            const int x = qRound(positions[k].x());
            // Positions count from the top of Qt's line, so taking off its ascent leaves the
            // offset from the baseline. The baseline itself comes from the label's font, so a
            // taller fallback font does not push the line down.
            const int y = baseline + qRound(positions[k].y() - textLine.ascent());
            // The roomy bounds are tested first, so a glyph out of view is never rasterised.
            const QRectF ink = GlyphInkBounds(font, glyphs[k]).translated(x, y);
            if (ink.isEmpty() || !ink.intersects(visible))
                continue;
            const GlyphMasks::Key key = KeyOf(font, glyphs[k]);
            const CoverageMask* mask = masks.Find(key);
            if (!mask)
                mask = &masks.Add(key, RasterizeGlyph(font, glyphs[k]));
            // A glyph without ink has its empty mask stored too, which spares rasterising it
            // again, but it makes no item.
            if (mask->coverage.empty())
                continue;
            items.push_back({key, x, y, mask->Box(x, y)});
        }
    }
    // The underline spans the gap between two prefix widths: 20 before the character and 28 with
    // it give a rule 8 wide at x 20.
    for (const std::size_t position : display.Underlined) {
        const int from =
            metrics.horizontalAdvance(Drawable(FirstCodePoints(display.Text, position)));
        const int to =
            metrics.horizontalAdvance(Drawable(FirstCodePoints(display.Text, position + 1)));
        const QRect rule(from, baseline + metrics.underlinePos(), to - from,
                         std::max(1, metrics.lineWidth()));
        if (rule.intersects(visible))
            items.push_back({LabelItem::kRule, rule.x(), rule.y(), ToShapeRect(rule)});
    }
    // Left to right, so that changed glyphs are found by place. Rules and
    // glyphs share the text colour, so the order they blend in is alike.
    std::stable_sort(items.begin(), items.end(),
                     [](const LabelItem& a, const LabelItem& b) { return a.x < b.x; });
    return items;
}

// The font's index fills the upper 32 bits and the glyph the lower: glyph 36 of the second font is
// 1 << 32 | 36. Fonts are only appended until Reset, so keys given out keep their meaning.
GlyphMasks::Key LabelLayout::KeyOf(const QRawFont& font, quint32 glyph) {
    auto found = std::find(FFonts.begin(), FFonts.end(), font);
    if (found == FFonts.end())
        found = FFonts.insert(FFonts.end(), font);
    return static_cast<GlyphMasks::Key>(found - FFonts.begin()) << 32 | glyph;
}

} // namespace lumivane
