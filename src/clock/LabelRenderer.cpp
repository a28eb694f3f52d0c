#include "clock/LabelRenderer.h"

#include "platform/ScaledArea.h"

#include <optional>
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

std::vector<QRect> LabelRenderer::Render(const QRect& windowVisible, double scale, int dpi,
                                         const std::string& caption, const QFont& font,
                                         const QColor& text, const QColor& key) {
    FAsked = windowVisible;
    const QRect visible = ImageArea(windowVisible, scale);
    std::vector<LabelLine> lines = FLayout.Lay(caption, font, dpi, visible, FMasks);
    if (FLayout.Generation() != FGeneration) {
        FGeneration = FLayout.Generation();
        FCanvas.Invalidate();
    }
    if (scale != FScale) {
        FScale = scale;
        FCovered = QRect();
    }
    // Pixels the text never covers stay the key colour for good: the canvas
    // keeps only the part of the window that glyphs have covered, which for
    // a window with room around its text is half of it or less.
    for (const LabelLine& line : lines)
        for (const LabelItem& item : line)
            FCovered |= ToQRect(item.box);
    FWindowPart = FCovered.isEmpty() ? windowVisible : WindowArea(FCovered, scale) & windowVisible;
    const QRect part = ImageArea(FWindowPart, scale) & visible;
    const ShapeRect area{part.x(), part.y(), part.width(), part.height()};
    // A transparent key asks for an alpha channel: the text's edges then
    // blend with whatever lies beneath the window, not with a key colour.
    const std::optional<std::uint32_t> keyRgb =
        key.alpha() == 0 ? std::nullopt : std::optional<std::uint32_t>(Rgb(key));
    FFrame = FCanvas.Draw(std::move(lines), area, Rgb(text), keyRgb, FMasks);
    if (FMasks.Bytes() > kMaskBudget) {
        std::unordered_set<GlyphMasks::Key> inUse;
        for (const LabelLine& line : FCanvas.Lines())
            for (const LabelItem& item : line)
                inUse.insert(item.what);
        FMasks.Trim([&inUse](GlyphMasks::Key what) { return inUse.contains(what); }, kMaskBudget);
    }

    const PixelTarget pixels = FCanvas.Pixels();
    const QImage::Format format =
        FCanvas.Transparent() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (!pixels.pixels)
        FImage = QImage();
    else if (FImage.constBits() != reinterpret_cast<const uchar*>(pixels.pixels) ||
             FImage.width() != pixels.width || FImage.height() != pixels.height ||
             FImage.format() != format)
        FImage = QImage(reinterpret_cast<uchar*>(pixels.pixels), pixels.width, pixels.height,
                        static_cast<qsizetype>(pixels.pixelsPerLine) * 4, format);

    std::vector<QRect> changed;
    for (const ShapeRect& rect : FFrame.changed)
        changed.push_back(ToQRect(rect));
    return changed;
}

std::vector<QRect> LabelRenderer::InkIn(const QRect& area) const {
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

QRect LabelRenderer::Visible() const {
    return ToQRect(FCanvas.Visible());
}

} // namespace lumivane
