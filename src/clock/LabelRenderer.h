#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace lumivane {

// Draws a clock window's label over its key colour into an image that it
// keeps. A new caption redraws only what changed: on each line, from the
// first character that differs. Large fonts are drawn as outlines every
// time, so a clock whose seconds change redraws two digits, not the line.
class TLabelRenderer {
public:
    // The next Render draws everything (font, colours or size changed).
    void Invalidate() { FValid = false; }

    // Brings the image up to date; returns the rectangles that changed, or
    // one rectangle covering the image after a full redraw.
    // `dpi` is the window's logical resolution, so that text in the image
    // has the size the window measured. A transparent `key` gives an image
    // with an alpha channel, transparent around the text.
    std::vector<QRect> Render(const QSize& size, int dpi, const std::string& caption,
                              const QFont& font, const QColor& text, const QColor& key);

    const QImage& Image() const { return FImage; }
    bool LastRenderWasFull() const { return FLastFull; }

private:
    void DrawLine(QPainter& painter, const std::string& line, int top, int fromCharacter);

    QImage FImage;
    std::vector<std::string> FLines; // as last drawn
    bool FValid = false;
    bool FLastFull = true;
};

} // namespace lumivane
