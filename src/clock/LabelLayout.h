#pragma once

#include "clock/core/GlyphMasks.h"
#include "clock/core/LabelCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

// Lays out a label's text as Qt's text drawing would (font fallback,
// kerning, one line per CR LF, "&" marks) and turns it into the items of a
// LabelCanvas: each glyph placed on whole pixels, its mask rasterised once
// into GlyphMasks, and the underlines. Only items that may touch the
// visible area are made, and a line whose text did not change keeps its
// items.
class LabelLayout {
public:
    // `dpi` is the resolution the font is sized for.
    std::vector<LabelLine> Lay(const std::string& caption, const QFont& font, int dpi,
                               const QRect& visible, GlyphMasks& masks);
    // Counts the changes of font or resolution, after which the keys of
    // earlier items mean other glyphs (and `masks` was cleared).
    int Generation() const { return FGeneration; }

private:
    struct CachedLine {
        bool laid = false;
        std::string text;
        LabelLine items;
    };

    void Reset(const QFont& font, int dpi, GlyphMasks& masks);
    LabelLine LayLine(const std::string& line, int top, GlyphMasks& masks);
    GlyphMasks::Key KeyOf(const QRawFont& font, quint32 glyph);

    QFont FFont;
    int FDpi = 0;
    int FGeneration = 0;
    QRect FVisible;
    QImage FDevice; // carries the resolution for font sizes
    std::optional<QFontMetrics> FMetrics;
    std::vector<QRawFont> FFonts; // the fonts of the keys, by index
    std::vector<CachedLine> FLines;
};

} // namespace lumivane
