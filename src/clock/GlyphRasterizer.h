#pragma once

#include "clock/core/CoverageMask.h"

#include <QRawFont>
#include <QRectF>

namespace lumivane {

// Where a glyph may put ink, relative to its origin: the font's bounding
// box with room for hinting and slanted styles.
QRectF GlyphInkBounds(const QRawFont& font, quint32 glyph);

// The glyph's coverage as Qt's own text drawing gives it (hinted bitmaps at
// small sizes, outlines at large ones), trimmed to the pixels it touches.
// Empty for a glyph without ink (a space).
CoverageMask RasterizeGlyph(const QRawFont& font, quint32 glyph);

} // namespace lumivane
