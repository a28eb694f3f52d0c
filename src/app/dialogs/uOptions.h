#pragma once

#include "app/dialogs/OptionsPage.h"
#include "clock/core/ClockWindows.h"
#include "common/Color.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QColor;
class QColorDialog;
class QLabel;
class QPushButton;
class QTabWidget;

namespace lumivane {

class HotKeyEdit;
class IOptionsHost;
class TformFormat;

// "Optionen": one tab per clock window with its colour, font, size and
// format, and below them the hot key, the menu and tray switches and the
// autostart entry. Every change applies at once to all five running
// windows; there is no OK or Cancel, and closing keeps every change. A tool
// window that frees itself when closed.
class TformOptions : public QWidget {
    Q_OBJECT
public:
    explicit TformOptions(IOptionsHost& host);
    ~TformOptions() override;

    // Fills every tab from its window and the switches from the host; the
    // change events this raises apply nothing yet.
    void Fill();

    // Applies all five tabs to the five windows; nothing before the
    // dialog is shown.
    void ChangeOptions();

    const OptionsPage& Page(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
    TColor PageColor(int index) const { return FColor.at(static_cast<std::size_t>(index)); }
    QTabWidget* pageControl() const { return FPageControl; }
    QColorDialog* colorDialog() const { return FColorDialog; }
    HotKeyEdit* editHotKey() const { return FEditHotKey; }
    QCheckBox* checkBoxTray() const { return FCheckBoxTray; }
    QCheckBox* checkBoxPopup() const { return FCheckBoxPopup; }
    QLabel* labelHotKeyNote() const { return FLabelHotKeyNote; }
    // The format help while it is open, else null.
    TformFormat* formFormat() const;

    // The handlers, public so that tests can run them as a click would.
    void listBoxColorChange(int index);
    void buttonColorClick(int index);
    void checkBoxChangingClick(int index);
    void checkBoxPopupClick();
    void checkBoxTrayClick();
    void buttonHotKeyClick();
    void buttonAutostartClick();
    void buttonFormatClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowHotKeyNote(const QString& note);
    // The colour dialog's choice for the tab that opened it.
    void ColorChosen(const QColor& chosen);
    QLayout* CreateHotKeyRow();
    QLayout* CreateSwitchesRow();
    void ConnectPage(int index);
    void FillPage(int index);

    IOptionsHost& FHost;
    bool FShown = false;
    std::array<TColor, kClockWindowCount> FColor{}; // FColorA to FColorE
    std::array<OptionsPage, kClockWindowCount> FPages;
    QTabWidget* FPageControl;
    QColorDialog* FColorDialog;
    int FColorPage = 0; // the tab whose colour button opened the colour dialog
    HotKeyEdit* FEditHotKey = nullptr;
    QLabel* FLabelHotKeyNote = nullptr;
    QCheckBox* FCheckBoxTray = nullptr;
    QCheckBox* FCheckBoxPopup = nullptr;
    QPointer<TformFormat> FFormFormat;
};

// Holds the one options dialog: "&Optionen" creates, fills and shows it, or
// brings up the one that is open, unchanged. An open dialog is closed when
// the holder goes, before the windows it edits.
class OptionsDialogOwner {
public:
    explicit OptionsDialogOwner(IOptionsHost& host) : FHost(host) {}
    ~OptionsDialogOwner();
    OptionsDialogOwner(const OptionsDialogOwner&) = delete;
    OptionsDialogOwner& operator=(const OptionsDialogOwner&) = delete;

    void ShowOptions();
    // Closes and frees an open dialog.
    void CloseOptions();
    // The open dialog, or null.
    TformOptions* Dialog() const { return FDialog; }

private:
    IOptionsHost& FHost;
    QPointer<TformOptions> FDialog;
};

} // namespace lumivane
