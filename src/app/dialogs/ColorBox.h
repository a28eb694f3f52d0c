#pragma once

#include "common/Color.h"

#include <QComboBox>

namespace lumivane {

// A list of the sixteen standard and four extended colours under German
// names, each with a swatch. A colour that is none of them gets an entry
// "Eigene Farbe" of its own at the end.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    // Selects the first entry of this colour; no selection when none has it.
    void SelectColor(TColor color);
    // Selects the colour, appending an "Eigene Farbe" entry for it first
    // when no entry has it.
    void SelectOrAppendColor(TColor color);
    // The colour of the selected entry; clBlack without a selection.
    TColor SelectedColor() const;
    TColor ColorAt(int index) const;

private:
    void AppendColor(const QString& name, TColor color);
};

} // namespace lumivane
