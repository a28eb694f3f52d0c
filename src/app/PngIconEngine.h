#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <map>

namespace lumivane {

// An icon drawn from PNG files of several sizes, each read when a size near
// it is first asked for. The files are read as PNG by name, so that Qt
// never asks its image plugins (the SVG renderer among them) whether they
// know the format, which would load every one of them.
class PngIconEngine : public QIconEngine {
public:
    // `files`: the PNG files, each holding a square picture whose side is
    // the number after the last '-' of its name ("app-16.png").
    explicit PngIconEngine(const QStringList& files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The side of the smallest file at least as large as `size`, or of the
    // largest file.
    int NearestSide(const QSize& size) const;
    QPixmap Picture(int side);

    std::map<int, QString> FFiles; // by side
    std::map<int, QPixmap> FRead;  // by side, once read
};

} // namespace lumivane
