// The controller's control surfaces: the tray icon, the menu and its
// entries, the hot key, and what the options dialog switches.
#include "app/PopupMenu.h"
#include "app/TrayIcon.h"
#include "app/dialogs/uAbout.h"
#include "app/dialogs/uAlarm.h"
#include "app/dialogs/uOptions.h"
#include "app/uStart.h"
#include "clock/QtText.h"
#include "clock/uMain.h"
#include "common/DateTime.h"

#include <QTime>

namespace lumivane {

// Runs in the constructor, because FormCreate and CreateClockWindows use FTrayIcon and FPopupMenu,
// which are null until here. The hot key's handler is also in place before FormCreate registers
// the key.
void TformStart::CreateControlSurfaces() {
    FTrayIcon = new TrayIcon(this);
    FPopupMenu = new TPopupMenu(FMenusAreWindows, this);
    connect(FTrayIcon, &TrayIcon::popupRequested, this,
            [this](QPoint position) { FPopupMenu->Popup(position, TPopupMenu::kTrayIcon); });
    connect(FTrayIcon, &TrayIcon::trayIconDblClick, this, &TformStart::trayIconDblClick);
    connect(FPopupMenu, &TPopupMenu::popupMenuOptionsClick, this,
            &TformStart::popupMenuOptionsClick);
    connect(FPopupMenu, &TPopupMenu::popupMenuAlarmClick, this, &TformStart::popupMenuAlarmClick);
    connect(FPopupMenu, &TPopupMenu::popupMenuAboutClick, this, &TformStart::popupMenuAboutClick);
    connect(FPopupMenu, &TPopupMenu::popupMenuCloseClick, this, &TformStart::popupMenuCloseClick);
    FHotKey.SetHandler([this](int id) { WMHotKey(id); });
    FOptions = std::make_unique<OptionsDialogOwner>(*this);
}

// Valid only between CreateClockWindows and the teardown: an index out of range throws, but an
// empty slot is dereferenced unchecked.
TformMain& TformStart::ClockWindow(int index) const {
    return *FWindows.at(static_cast<std::size_t>(index));
}

TformAbout* TformStart::AboutWindow() const {
    return FAbout;
}

TformOptions* TformStart::OptionsDialog() const {
    return FOptions->Dialog();
}

bool TformStart::TrayAvailable() const {
    return FTrayAvailable ? FTrayAvailable() : TrayIcon::Available();
}

bool TformStart::WindowsCarryMenu() const {
    return FPopupOnClick || !FShowTrayIcon || !TrayAvailable();
}

// Must follow each change of the flags WindowsCarryMenu reads. With "Popup" off, hiding the tray
// icon turns the result from false to true, and each existing window gets the menu.
void TformStart::ApplyWindowMenus() {
    const bool carry = WindowsCarryMenu();
    for (auto& window : FWindows)
        if (window)
            window->SetCarriesMenu(carry);
}

void TformStart::SetPopupOnClick(bool on) {
    FPopupOnClick = on;
    ApplyWindowMenus();
    KeepSettingsToSave();
}

void TformStart::SetShowTrayIcon(bool on) {
    FShowTrayIcon = on;
    FTrayIcon->SetIconVisible(on);
    ApplyWindowMenus();
    KeepSettingsToSave();
}

HotKeyReach TformStart::HotKeyScopeOfDesktop() const {
    return FHotKey.Reach();
}

HotKeyApplyResult TformStart::ApplyHotKey(int value) {
    const HotKeyApplyResult result = FHotKey.Register(value);
    if (result == HotKeyApplyResult::Registered) {
        // Keeps the low 16 bits: 0x12345 would be stored as 0x2345. Any other result leaves the
        // previous value, so the file never gets a key that was refused here.
        FHotKeyValue = value & 0xFFFF;
        KeepSettingsToSave();
    }
    return result;
}

int TformStart::PopupWindowIndex() const {
    const int component = FPopupMenu->PopupComponent();
    // The tray icon is no window index, so it stands for window A here; popupMenuAlarmClick does
    // nothing in that case instead.
    return component == TPopupMenu::kTrayIcon ? 0 : component;
}

void TformStart::popupMenuOptionsClick() {
    FOptions->ShowOptions();
    emit optionsRequested();
}

// The dialog lives on the stack and exec() runs a nested event loop, so the menu can lead here
// again while it is open. The QPointer then finds the open dialog and brings it forward; it
// becomes null by itself when the dialog goes.
void TformStart::popupMenuAlarmClick() {
    if (FAlarmDialog) {
        FAlarmDialog->raise();
        FAlarmDialog->activateWindow();
        return;
    }
    // The alarm belongs to a clock window, and the tray icon names none.
    const int component = FPopupMenu->PopupComponent();
    if (component == TPopupMenu::kTrayIcon)
        return;
    TformMain& window = ClockWindow(component);
    // A new dialog each time, so it starts with its own defaults.
    TformAlarm dialog;
    FAlarmDialog = &dialog;
    dialog.SetAlarmEnabled(window.AlarmEnabled());
    const LocalDateTime alarm = DecodeDateTime(window.AlarmTime());
    dialog.SetAlarmTime(QTime(alarm.hour, alarm.minute, alarm.second));
    // The window's own day and zone: the alarm fires at the time it shows.
    const LocalDateTime today = window.ZoneReading(NowLocal());
    dialog.SetTimeZoneName(ToQString(window.Zone().Name()));
    // Cancelling leaves the window's alarm as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Today at the time picked, as the clock will read it.
    const QTime picked = dialog.AlarmTime();
    // The date comes from the window's zone, the time from the dialog: with 3 May there and
    // 07:30:00 picked, the alarm is set to 3 May, 07:30:00.000.
    const LocalDateTime moment{today.year,      today.month,     today.day, picked.hour(),
                               picked.minute(), picked.second(), 0};
    window.SetAlarm(dialog.AlarmEnabled(), EncodeDateTime(moment), dialog.AlarmAction());
}

void TformStart::popupMenuAboutClick() {
    // A QPointer, so it is null again once the window has been deleted, and FormDestroy can delete
    // it without a check.
    if (!FAbout)
        FAbout = new TformAbout;
    FAbout->ShowAbout();
}

// Only ends the message loop; the reason is kept for FormDestroy, which then shows failed writes
// in message boxes.
void TformStart::popupMenuCloseClick() {
    EndProgram(ShutdownReason::Menu);
}

void TformStart::trayIconDblClick() {
    RestoreTopmostPlacement();
}

void TformStart::applicationEventsDeactivate() {
    RestoreTopmostPlacement();
}

void TformStart::WMHotKey(int id) {
    if (id != HotKeyBinding::kHotKeyId || !FWindows[0])
        return;
    // Read once before the loop, so that all windows follow A. With A visible and B hidden, both
    // end hidden; asking A again after it was hidden would show B to E instead.
    const bool hide = FWindows[0]->isVisible();
    for (auto& window : FWindows) {
        if (!window)
            continue;
        if (hide)
            window->hide();
        else
            window->ShowClockWindow();
    }
}

} // namespace lumivane
