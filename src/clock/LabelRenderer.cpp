#include "clock/LabelRenderer.h"

#include "clock/core/LabelDisplayText.h"
#include "common/Utf8.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace lumivane {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

// Characters two texts share at their start, never inside an "&" mark.
std::size_t CommonPrefixCharacters(const std::string& a, const std::string& b) {
    if (a.find('&') != std::string::npos || b.find('&') != std::string::npos)
        return 0;
    std::size_t bytes = 0;
    while (bytes < a.size() && bytes < b.size() && a[bytes] == b[bytes])
        ++bytes;
    // Back to the start of a character that differs in a later byte.
    while (bytes > 0 && bytes < a.size() && (static_cast<unsigned char>(a[bytes]) & 0xC0) == 0x80)
        --bytes;
    return CodePointCount(std::string_view(a).substr(0, bytes));
}

} // namespace

std::vector<QRect> TLabelRenderer::Render(const QSize& size, const std::string& caption,
                                          const QFont& font, const QColor& text,
                                          const QColor& key) {
    const std::vector<std::string> lines = SplitAtLineBreaks(caption);
    const bool full = !FValid || FImage.size() != size;
    FLastFull = full;
    if (FImage.size() != size)
        FImage = QImage(size, QImage::Format_RGB32);
    QPainter painter(&FImage);
    painter.setFont(font);
    painter.setPen(text);
    const QFontMetrics metrics(font);
    std::vector<QRect> changed;
    if (full) {
        FImage.fill(key);
        for (std::size_t i = 0; i < lines.size(); ++i)
            DrawLine(painter, lines[i], static_cast<int>(i) * metrics.height(), 0);
        changed.push_back(FImage.rect());
    } else {
        // Glyphs can reach left of where they start.
        const int overhang = 1 - std::min(0, metrics.minLeftBearing());
        for (std::size_t i = 0; i < std::max(lines.size(), FLines.size()); ++i) {
            const std::string& before = i < FLines.size() ? FLines[i] : std::string();
            const std::string& now = i < lines.size() ? lines[i] : std::string();
            if (before == now)
                continue;
            // One character back, as a changed neighbour may kern into it.
            const std::size_t keep = CommonPrefixCharacters(before, now);
            const std::size_t from = keep > 0 ? keep - 1 : 0;
            const int left =
                from == 0
                    ? 0
                    : metrics.horizontalAdvance(Drawable(FirstCodePoints(now, from))) - overhang;
            const int top = static_cast<int>(i) * metrics.height();
            const QRect area =
                QRect(left, top, size.width() - left, metrics.height()) & FImage.rect();
            if (area.isEmpty())
                continue;
            painter.setClipRect(area);
            painter.fillRect(area, key);
            DrawLine(painter, now, top, from);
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
    const QFontMetrics metrics(painter.font());
    const TLabelDisplay display = LayoutLabelText(line);
    const int baseline = top + metrics.ascent();
    const std::string_view skipped =
        FirstCodePoints(display.Text, static_cast<std::size_t>(fromCharacter));
    const int left = fromCharacter == 0 ? 0 : metrics.horizontalAdvance(Drawable(skipped));
    painter.drawText(left, baseline,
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
