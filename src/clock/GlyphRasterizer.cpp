/*
 * Turns a glyph into a coverage mask by having Qt paint it and reading back the alpha.
 * RasterizeGlyph paints on a transparent image as large as the roomy box from GlyphInkBounds, then
 * trims to the pixels with ink. The mask's left and top count from the glyph's origin, so a caller
 * adds the place where the glyph stands. The mask is empty if the box is, if the image cannot be
 * made or if nothing was painted.
 */
#include "clock/GlyphRasterizer.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumivane {

QRectF GlyphInkBounds(const QRawFont& font, quint32 glyph) {
    const QRectF box = font.boundingRect(glyph);
    if (box.isEmpty())
        return {};
    // A 16 pixel font gets 2 + 16 / 4 = 6 pixels on each side.
    const qreal margin = 2 + font.pixelSize() / 4;
    return box.adjusted(-margin, -margin, margin, margin);
}

CoverageMask RasterizeGlyph(const QRawFont& font, quint32 glyph) {
    const QRectF bounds = GlyphInkBounds(font, glyph);
    if (bounds.isEmpty())
        return {};
    // Rounding outwards keeps partly covered pixels: edges at -6.3 and 9.2 give a left of -7 and a
    // width of 17.
    const int left = static_cast<int>(std::floor(bounds.left()));
    const int top = static_cast<int>(std::floor(bounds.top()));
    const int width = static_cast<int>(std::ceil(bounds.right())) - left;
    const int height = static_cast<int>(std::ceil(bounds.bottom())) - top;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    // Moves the origin so that the box's corner falls on the image's first pixel.
    run.setPositions({QPointF(-left, -top)});
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.end();

    // Trim to the rows and columns with ink.
    int firstRow = height, lastRow = -1, firstColumn = width, lastColumn = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) != 0) {
                firstRow = std::min(firstRow, y);
                lastRow = y;
                firstColumn = std::min(firstColumn, x);
                lastColumn = std::max(lastColumn, x);
            }
    }
    // Still -1 when no pixel had any alpha.
    if (lastRow < 0)
        return {};
    CoverageMask mask;
    mask.left = left + firstColumn;
    mask.top = top + firstRow;
    mask.width = lastColumn - firstColumn + 1;
    mask.height = lastRow - firstRow + 1;
    mask.coverage.reserve(static_cast<std::size_t>(mask.width) *
                          static_cast<std::size_t>(mask.height));
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = firstColumn; x <= lastColumn; ++x)
            mask.coverage.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
    }
    return mask;
}

} // namespace lumivane
