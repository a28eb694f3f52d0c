#include "clock/LabelRenderer.h"

#include "clock/QtText.h"
#include "clock/core/LabelDisplayText.h"
#include "common/Utf8.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace lumivane {

namespace {

// The label draws control characters as nothing.
QString Drawable(std::string_view text) {
    QString result = ToQString(text);
    for (QChar& c : result)
        if (c.unicode() < 0x20)
            c = QChar(0x200B);
    return result;
}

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

// Where the character at `index` starts in the drawn line: the advance of
// the text up to and including it less its own, so that the kerning with the
// character before it counts.
qreal CharacterPosition(const QFontMetricsF& metrics, std::string_view text, std::size_t index) {
    if (index == 0)
        return 0;
    const std::string_view upTo = FirstCodePoints(text, index + 1);
    const std::string_view before = FirstCodePoints(text, index);
    return metrics.horizontalAdvance(Drawable(upTo)) -
           metrics.horizontalAdvance(Drawable(upTo.substr(before.size())));
}

// Characters two texts share at their start, never inside an "&" mark.
std::size_t CommonPrefixCharacters(const std::string& a, const std::string& b) {
    if (a.find('&') != std::string::npos || b.find('&') != std::string::npos)
        return 0;
    std::size_t bytes = 0;
    while (bytes < a.size() && bytes < b.size() && a[bytes] == b[bytes])
        ++bytes;
    // Back to the start of a character that differs in a later byte.
    while (bytes > 0 && bytes < a.size() &&
           IsUtf8Continuation(static_cast<unsigned char>(a[bytes])))
        --bytes;
    return CodePointCount(std::string_view(a).substr(0, bytes));
}

} // namespace

std::vector<QRect> TLabelRenderer::Render(const QSize& size, int dpi, const std::string& caption,
                                          const QFont& font, const QColor& text,
                                          const QColor& key) {
    const std::vector<std::string> lines = SplitAtLineBreaks(caption);
    // A transparent key asks for an alpha channel: the text's edges are then
    // blended with whatever lies beneath the window, not with a key colour.
    const QImage::Format format =
        key.alpha() < 255 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const bool full = !FValid || FImage.size() != size || FImage.format() != format;
    FLastFull = full;
    if (FImage.size() != size || FImage.format() != format) {
        FImage = QImage(size, format);
        const int dotsPerMeter = qRound(dpi / 0.0254);
        FImage.setDotsPerMeterX(dotsPerMeter);
        FImage.setDotsPerMeterY(dotsPerMeter);
    }
    QPainter painter(&FImage);
    painter.setFont(font);
    painter.setPen(text);
    const QFontMetrics metrics = painter.fontMetrics();
    std::vector<QRect> changed;
    if (full) {
        FImage.fill(key);
        for (std::size_t i = 0; i < lines.size(); ++i)
            DrawLine(painter, lines[i], static_cast<int>(i) * metrics.height(), 0);
        changed.push_back(FImage.rect());
    } else {
        for (std::size_t i = 0; i < std::max(lines.size(), FLines.size()); ++i) {
            const std::string& before = i < FLines.size() ? FLines[i] : std::string();
            const std::string& now = i < lines.size() ? lines[i] : std::string();
            if (before == now)
                continue;
            // Redrawn from one character before the first that differs, as
            // a changed neighbour may kern into it. What lies left of that
            // character is the same as before and stays.
            const std::size_t keep = CommonPrefixCharacters(before, now);
            const std::size_t from = keep > 0 ? keep - 1 : 0;
            const int left = static_cast<int>(
                CharacterPosition(QFontMetricsF(font, &FImage), LayoutLabelText(now).Text, from));
            const int top = static_cast<int>(i) * metrics.height();
            const QRect area =
                QRect(left, top, size.width() - left, metrics.height()) & FImage.rect();
            if (area.isEmpty())
                continue;
            painter.setClipRect(area);
            // Replaces what was there, also with a transparent key.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(area, key);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            // The character before may reach into the area, so it is drawn too.
            DrawLine(painter, now, top, from > 0 ? from - 1 : 0);
            changed.push_back(area);
        }
    }
    painter.end();
    FLines = lines;
    FValid = true;
    return changed;
}

void TLabelRenderer::DrawLine(QPainter& painter, const std::string& line, int top,
                              int fromCharacter) {
    const QFontMetrics metrics = painter.fontMetrics();
    const TLabelDisplay display = LayoutLabelText(line);
    const int baseline = top + metrics.ascent();
    const std::string_view skipped =
        FirstCodePoints(display.Text, static_cast<std::size_t>(fromCharacter));
    // Glyphs sit at fractional positions in a line; the rest of a line must
    // start exactly where it stood in the whole line.
    const qreal left = CharacterPosition(QFontMetricsF(painter.font(), painter.device()),
                                         display.Text, static_cast<std::size_t>(fromCharacter));
    painter.drawText(QPointF(left, baseline),
                     Drawable(std::string_view(display.Text).substr(skipped.size())));
    for (const std::size_t position : display.Underlined) {
        const int from =
            metrics.horizontalAdvance(Drawable(FirstCodePoints(display.Text, position)));
        const int to =
            metrics.horizontalAdvance(Drawable(FirstCodePoints(display.Text, position + 1)));
        painter.fillRect(from, baseline + metrics.underlinePos(), to - from,
                         std::max(1, metrics.lineWidth()), painter.pen().color());
    }
}

} // namespace lumivane
