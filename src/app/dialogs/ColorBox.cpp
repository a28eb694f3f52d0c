/*
 * Fills a combo box from a fixed colour table and finds entries by colour. Each item carries its
 * colour as a number in the item data, and selection compares that number, so the shown names play
 * no part in the lookup. Colours outside the table are appended on demand and stay in the list,
 * all under the same name.
 */
#include "app/dialogs/ColorBox.h"

#include "app/settings/ColorNames.h"
#include "clock/SystemColors.h"

#include <QPainter>
#include <QPixmap>

namespace lumivane {

namespace {

constexpr int kSwatchSize = 16;

struct ColorEntry {
    const char* ColorName; // the colour's name in the settings file
    const char* DisplayName;
};

constexpr ColorEntry kColors[] = {
    {"clBlack", "Schwarz"},
    {"clMaroon", "Kastanienbraun"},
    {"clGreen", "Grün"},
    {"clOlive", "Olivgrün"},
    {"clNavy", "Marineblau"},
    {"clPurple", "Purpur"},
    {"clTeal", "Blaugrün"},
    {"clGray", "Grau"},
    {"clSilver", "Silber"},
    {"clRed", "Rot"},
    {"clLime", "Hellgrün"},
    {"clYellow", "Gelb"},
    {"clBlue", "Blau"},
    {"clFuchsia", "Fuchsia"},
    {"clAqua", "Türkis"},
    {"clWhite", "Weiß"},
    {"clMoneyGreen", "Dollargrün"},
    {"clSkyBlue", "Himmelblau"},
    {"clCream", "Creme"},
    {"clMedGray", "Mittelgrau"},
};

QPixmap Swatch(TColor color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(color));
    // An outlined rectangle covers one pixel more than its size: 16 - 3 = 13 spans pixels 1 to 14
    // and leaves a transparent edge of one pixel.
    painter.drawRect(1, 1, kSwatchSize - 3, kSwatchSize - 3);
    return pixmap;
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(kSwatchSize, kSwatchSize));
    for (const ColorEntry& entry : kColors) {
        // Gives the colour a defined value before the name is looked up.
        TColor color = clBlack;
        TryStringToColor(entry.ColorName, color);
        AppendColor(QString::fromUtf8(entry.DisplayName), color);
    }
}

void ColorBox::AppendColor(const QString& name, TColor color) {
    addItem(QIcon(Swatch(color)), name, QVariant::fromValue(static_cast<quint32>(color)));
}

TColor ColorBox::ColorAt(int index) const {
    // An index without an item yields an invalid variant, which reads as 0.
    return static_cast<TColor>(itemData(index).value<quint32>());
}

void ColorBox::SelectColor(TColor color) {
    for (int i = 0; i < count(); ++i) {
        if (ColorAt(i) == color) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void ColorBox::SelectOrAppendColor(TColor color) {
    SelectColor(color);
    if (currentIndex() >= 0)
        return;
    AppendColor(QStringLiteral("Eigene Farbe"), color);
    SelectColor(color);
}

TColor ColorBox::SelectedColor() const {
    return currentIndex() >= 0 ? ColorAt(currentIndex()) : clBlack;
}

} // namespace lumivane
