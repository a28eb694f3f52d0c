#pragma once

#include "platform/GlobalHotKey.h"

namespace lumivane {

class TformMain;

// What "Übernehmen" achieved with the hot key editor's value.
enum class HotKeyApplyResult {
    Registered, // the new combination is active and becomes the stored value
    Released,   // no key, or a combination that is not registered: none is active now
    Taken,      // another program holds the combination; none is active now
    Unavailable // no global hot keys on this desktop (no X11)
};

// What the options dialog reads and switches on the program: the five clock
// windows and the controls of the menu, the tray icon and the hot key. The
// controller implements it; the dialog knows nothing else of it.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;

    // Windows A to E as indices 0 to 4.
    virtual TformMain& ClockWindow(int index) const = 0;

    virtual bool PopupOnClick() const = 0;
    // The clock windows carry the menu, or not (they keep it anyway while
    // no tray icon can be shown, so that the program stays reachable).
    virtual void SetPopupOnClick(bool on) = 0;
    virtual bool ShowTrayIcon() const = 0;
    virtual void SetShowTrayIcon(bool on) = 0;
    // False on a desktop without a system tray.
    virtual bool TrayAvailable() const = 0;

    virtual int HotKeyValue() const = 0;
    // Releases the active hot key, then registers `value` when it is Ctrl or
    // Ctrl+Shift with a key; only a registered value becomes the stored one.
    virtual HotKeyApplyResult ApplyHotKey(int value) = 0;
    // Which key presses the desktop reports to the hot key.
    virtual HotKeyReach HotKeyScopeOfDesktop() const = 0;

    // The tab to show first: the window whose menu opened the dialog, or
    // window A when it came from the tray icon.
    virtual int PopupWindowIndex() const = 0;
};

} // namespace lumivane
