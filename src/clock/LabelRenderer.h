#pragma once

#include "clock/LabelLayout.h"
#include "clock/core/GlyphMasks.h"
#include "clock/core/LabelCanvas.h"
#include "platform/DesktopSurface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace lumivane {

// Draws a clock window's label over its key colour into an image that it
// keeps, for the part of the window that is visible (on a screen). Glyphs
// are rasterised once and kept as coverage masks; a new caption redraws
// only the glyphs that changed, with the very pixels a full drawing gives,
// and reports how the window's shape changes.
class LabelRenderer final : public SurfaceImage {
public:
    // The next Render draws everything (font, colours or size changed).
    void Invalidate() { FCanvas.Invalidate(); }

    // Brings the image up to date; returns the rectangles that changed, or
    // one rectangle covering the image after a full redraw. `visible` is
    // the part of the window to draw, in window coordinates, of which the
    // image keeps only the part the text has covered so far (the window
    // has room around its text), drawn at `scale` image pixels to a window
    // pixel; `dpi` the window's logical resolution times the scale, so
    // that text in the image has the size the window measured. A
    // transparent `key` gives an image with an alpha channel, transparent
    // around the text.
    std::vector<QRect> Render(const QRect& visible, double scale, int dpi,
                              const std::string& caption, const QFont& font, const QColor& text,
                              const QColor& key);
    // The same for a window that is visible as a whole, unscaled.
    std::vector<QRect> Render(const QSize& size, int dpi, const std::string& caption,
                              const QFont& font, const QColor& text, const QColor& key) {
        return Render(QRect(QPoint(0, 0), size), 1.0, dpi, caption, font, text, key);
    }
    // Whether the image was rendered for this visible part of the window
    // (as Render's `visible`).
    bool RenderedFor(const QRect& visible) const { return visible == FAsked; }
    // The part of the window the image covers (window coordinates).
    const QRect& WindowPart() const { return FWindowPart; }

    // The visible part of the label; its top-left pixel lies at
    // Visible().topLeft() in the window.
    const QImage& Image() const override { return FImage; }
    QRect Visible() const override;
    // The parts of `area` that glyphs or underlines may cover, one
    // rectangle a line: everything else in it is the key colour.
    std::vector<QRect> InkIn(const QRect& area) const override;
    QRgb Key() const override { return FCanvas.Key(); }
    bool LastRenderWasFull() const { return FFrame.full; }
    // The shape changes of the last Render.
    const LabelFrame& LastFrame() const { return FFrame; }

private:
    LabelLayout FLayout;
    GlyphMasks FMasks;
    LabelCanvas FCanvas;
    LabelFrame FFrame;
    int FGeneration = -1;
    QImage FImage; // wraps the canvas's pixels
    QRect FAsked;
    // Image pixels the text has covered: the image covers no more of the
    // window, and no less, so that no pixel it once showed is left
    // outside it.
    QRect FCovered;
    double FScale = 0;
    QRect FWindowPart;
};

} // namespace lumivane
