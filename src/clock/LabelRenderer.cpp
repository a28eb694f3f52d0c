#include "clock/LabelRenderer.h"

#include <unordered_set>

namespace lumivane {

namespace {

// Glyph masks kept per window; those in use stay whatever they take.
constexpr std::size_t kMaskBudget = 8u << 20;

QRect ToQRect(const ShapeRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

std::uint32_t Rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

} // namespace

std::vector<QRect> TLabelRenderer::Render(const QRect& visible, int dpi, const std::string& caption,
                                          const QFont& font, const QColor& text,
                                          const QColor& key) {
    std::vector<LabelLine> lines = FLayout.Lay(caption, font, dpi, visible, FMasks);
    if (FLayout.Generation() != FGeneration) {
        FGeneration = FLayout.Generation();
        FCanvas.Invalidate();
    }
    const ShapeRect area{visible.x(), visible.y(), visible.width(), visible.height()};
    FFrame = FCanvas.Draw(std::move(lines), area, Rgb(text), Rgb(key), FMasks);
    if (FMasks.Bytes() > kMaskBudget) {
        std::unordered_set<GlyphMasks::Key> inUse;
        for (const LabelLine& line : FCanvas.Lines())
            for (const LabelItem& item : line)
                inUse.insert(item.what);
        FMasks.Trim([&inUse](GlyphMasks::Key what) { return inUse.contains(what); }, kMaskBudget);
    }

    const PixelTarget pixels = FCanvas.Pixels();
    if (!pixels.pixels)
        FImage = QImage();
    else if (FImage.constBits() != reinterpret_cast<const uchar*>(pixels.pixels) ||
             FImage.width() != pixels.width || FImage.height() != pixels.height)
        FImage = QImage(reinterpret_cast<uchar*>(pixels.pixels), pixels.width, pixels.height,
                        static_cast<qsizetype>(pixels.pixelsPerLine) * 4, QImage::Format_RGB32);

    std::vector<QRect> changed;
    for (const ShapeRect& rect : FFrame.changed)
        changed.push_back(ToQRect(rect));
    return changed;
}

std::vector<QRect> TLabelRenderer::InkIn(const QRect& area) const {
    const ShapeRect clip{area.x(), area.y(), area.width(), area.height()};
    std::vector<QRect> ink;
    for (const LabelLine& line : FCanvas.Lines()) {
        ShapeRect covered;
        for (const LabelItem& item : line)
            covered = United(covered, Intersected(item.box, clip));
        if (!covered.IsEmpty())
            ink.push_back(ToQRect(covered));
    }
    return ink;
}

QRect TLabelRenderer::Visible() const {
    return ToQRect(FCanvas.Visible());
}

} // namespace lumivane
