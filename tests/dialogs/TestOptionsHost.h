#pragma once

#include "app/dialogs/OptionsHost.h"
#include "clock/core/ClockWindowSettings.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/FormatSettings.h"
#include "clock/uMain.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumivane {

// The program as the options dialog sees it: five real clock windows and
// the switches of the menu, the tray icon and the hot key, with every call
// the dialog makes written down.
class TestOptionsHost : public IOptionsHost {
public:
    explicit TestOptionsHost(const std::array<ClockWindowSettings, 5>& stored = {});

    TformMain& ClockWindow(int index) const override;
    bool PopupOnClick() const override { return Popup; }
    void SetPopupOnClick(bool on) override;
    bool ShowTrayIcon() const override { return Tray; }
    void SetShowTrayIcon(bool on) override;
    bool TrayAvailable() const override { return HasTray; }
    int HotKeyValue() const override { return HotKey; }
    HotKeyApplyResult ApplyHotKey(int value) override;
    HotKeyReach HotKeyScopeOfDesktop() const override { return Scope; }
    int PopupWindowIndex() const override { return PopupIndex; }

    bool Popup = false;
    bool Tray = true;
    bool HasTray = true;
    int HotKey = 0;
    HotKeyReach Scope = HotKeyReach::Everywhere;
    int PopupIndex = 0;
    // What ApplyHotKey reports for a value it does not reject itself.
    HotKeyApplyResult GrabResult = HotKeyApplyResult::Registered;
    // "SetPopupOnClick(1)", "ApplyHotKey(16459)", ... in the order made.
    std::vector<std::string> Calls;

private:
    TFormatSettings FFormatSettings;
    ColorStrip FColors;
    std::array<std::unique_ptr<TformMain>, 5> FWindows;
};

} // namespace lumivane
