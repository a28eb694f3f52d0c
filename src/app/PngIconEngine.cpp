/*
 * Draws an icon from the file whose side suits the requested size, scaling the picture where it
 * does not match. The constructor sorts the files by side and NearestSide picks among those keys;
 * Picture needs such a key, since FFiles.at throws for an unknown one. Painting goes through
 * pixmap, so it shares the cache FRead and the fading of disabled entries.
 */
#include "app/PngIconEngine.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace lumivane {

namespace {

// How a disabled entry shows its picture: faded.
constexpr qreal kDisabledOpacity = 0.4;

int SideOf(const QString& file) {
    const int dash = file.lastIndexOf(QLatin1Char('-'));
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    // "app-16.png" has its dash at 3 and its dot at 6, so the two characters from 4 give 16. A
    // name without a number there yields 0, which the constructor skips.
    return dash < 0 || dot <= dash ? 0 : file.mid(dash + 1, dot - dash - 1).toInt();
}

QPixmap Faded(const QPixmap& picture) {
    QPixmap faded(picture.size());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, picture);
    return faded;
}

} // namespace

PngIconEngine::PngIconEngine(const QStringList& files) {
    for (const QString& file : files)
        if (const int side = SideOf(file); side > 0)
            FFiles.emplace(side, file);
}

int PngIconEngine::NearestSide(const QSize& size) const {
    if (FFiles.empty())
        return 0;
    // With sides 16, 32 and 48, a request for 20x24 looks up 24 and gets 32; one for 64 finds no
    // fit and falls back to 48.
    const auto fitting = FFiles.lower_bound(std::max(size.width(), size.height()));
    return fitting != FFiles.end() ? fitting->first : FFiles.rbegin()->first;
}

QPixmap PngIconEngine::Picture(int side) {
    if (const auto read = FRead.find(side); read != FRead.end())
        return read->second;
    QImageReader reader(FFiles.at(side), "png");
    reader.setAutoDetectImageFormat(false);
    // A failed read is kept as well, as a null pixmap, so the file is not tried again.
    return FRead[side] = QPixmap::fromImage(reader.read());
}

QPixmap PngIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) {
    const int side = NearestSide(size);
    if (side == 0 || size.isEmpty())
        return {};
    QPixmap picture = Picture(side);
    if (picture.isNull())
        return {};
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return mode == QIcon::Disabled ? Faded(picture) : picture;
}

void PngIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // The rectangle is in logical units: at a ratio of 2, a 16x16 entry asks for 32x32 pixels and
    // stays sharp.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
}

QSize PngIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    const int side = std::min(std::min(size.width(), size.height()), NearestSide(size));
    return side > 0 ? QSize(side, side) : QSize();
}

QList<QSize> PngIconEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    QList<QSize> sizes;
    for (const auto& [side, file] : FFiles)
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine* PngIconEngine::clone() const {
    return new PngIconEngine(*this);
}

QString PngIconEngine::key() const {
    return QStringLiteral("lumivane-png");
}

} // namespace lumivane
