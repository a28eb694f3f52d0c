#pragma once

#include "app/dialogs/OptionsHost.h"
#include "platform/GlobalHotKey.h"

#include <functional>
#include <memory>
#include <string>

namespace lumivane {

// The program's one global hot key, registered under the identifier 1 from
// a stored hot key value: only Ctrl or Ctrl+Shift with a key register.
// Failures are told on standard error: a combination that another program
// holds each time; once, a desktop without global
// hot keys, or one that reports them only while an X11 window has the
// keyboard (a Wayland session without the portal's global shortcuts).
class HotKeyBinding {
public:
    static constexpr int kHotKeyId = 1;

    explicit HotKeyBinding(std::unique_ptr<IGlobalHotKey> service);
    ~HotKeyBinding();
    HotKeyBinding(const HotKeyBinding&) = delete;
    HotKeyBinding& operator=(const HotKeyBinding&) = delete;

    // Runs with the identifier when the hot key is pressed.
    void SetHandler(std::function<void(int id)> handler);
    // Releases the active hot key, then registers `value` if it qualifies.
    HotKeyApplyResult Register(int value);
    void Release();
    bool Registered() const { return FRegistered; }
    // Which keys the desktop reports to the hot key.
    HotKeyReach Reach() const;

private:
    void TellReach(HotKeyReach reach);
    // Says why the hot key FValue is not active.
    void ReportFailure(HotKeyRegistration failure);
    void Report(const std::string& message);

    std::unique_ptr<IGlobalHotKey> FService;
    bool FRegistered = false; // FHotKeyRegistered
    int FValue = 0;           // the value registered last
    bool FToldNowhere = false;
    bool FToldX11Only = false;
};

} // namespace lumivane
