#pragma once

#include <QString>

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace lumivane {

class ColorBox;
class SizeBox;
class TimeZoneEdit;

// The controls of one tab of the options dialog, for one clock window.
struct OptionsPage {
    QWidget* Page = nullptr;
    ColorBox* listBoxColor = nullptr;
    QToolButton* buttonColor = nullptr;
    QCheckBox* checkBoxChanging = nullptr;
    QFontComboBox* listBoxFont = nullptr;
    SizeBox* editSize = nullptr;
    QLineEdit* editFormat = nullptr;
    QToolButton* buttonFormat = nullptr; // opens the format help
    TimeZoneEdit* editTimeZone = nullptr;

    // Builds the tab's controls and layout; `letter` 'A' to 'E' names them.
    static OptionsPage Create(char letter);

    // The selected font's name; empty when nothing is selected.
    QString SelectedFontName() const;
    // Selects the font of this name, ignoring case; no selection when no
    // installed font has it.
    void SelectFont(const QString& name) const;
};

} // namespace lumivane
