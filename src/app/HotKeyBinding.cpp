#include "app/HotKeyBinding.h"

#include "common/ErrorLine.h"
#include "common/HotKeyValue.h"

#include <cstdio>

namespace lumivane {

namespace {

std::string KeyName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return "F" + std::to_string(virtualKey - 0x70 + 1);
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return "Num " + std::to_string(virtualKey - 0x60);
    char code[16];
    std::snprintf(code, sizeof code, "key $%02X", virtualKey);
    return code;
}

} // namespace

std::string HotKeyText(int value) {
    const HotKeyValue key = HotKeyValue::Decode(value);
    std::string text;
    if (key.modifiers & kHotKeyControl)
        text += "Ctrl+";
    if (key.modifiers & kHotKeyShift)
        text += "Shift+";
    if (key.modifiers & kHotKeyAlt)
        text += "Alt+";
    return text + KeyName(key.virtualKey);
}

HotKeyBinding::HotKeyBinding(std::unique_ptr<IGlobalHotKey> service)
    : FService(std::move(service)) {
    FService->SetReachHandler([this](HotKeyReach reach) { TellReach(reach); });
    FService->SetOutcomeHandler([this](HotKeyRegistration outcome) {
        if (!FRegistered)
            return;
        FRegistered = false;
        ReportFailure(outcome);
    });
}

HotKeyBinding::~HotKeyBinding() {
    Release();
}

void HotKeyBinding::SetHandler(std::function<void(int)> handler) {
    FService->SetHandler(std::move(handler));
}

HotKeyApplyResult HotKeyBinding::Register(int value) {
    Release();
    const std::optional<HotKeyGrab> grab = RegisteredHotKey(value);
    if (!grab)
        return HotKeyApplyResult::Released;
    FValue = value;
    const HotKeyRegistration result =
        FService->Register(kHotKeyId, grab->modifiers, grab->virtualKey);
    if (result == HotKeyRegistration::Registered) {
        FRegistered = true;
        TellReach(FService->Reach());
        return HotKeyApplyResult::Registered;
    }
    ReportFailure(result);
    switch (result) {
    case HotKeyRegistration::Taken:
        return HotKeyApplyResult::Taken;
    case HotKeyRegistration::Unavailable:
        return HotKeyApplyResult::Unavailable;
    default:
        return HotKeyApplyResult::Released;
    }
}

void HotKeyBinding::ReportFailure(HotKeyRegistration failure) {
    switch (failure) {
    case HotKeyRegistration::Taken:
        Report("the hot key " + HotKeyText(FValue) +
               " is held by another program, so it is not active.");
        break;
    case HotKeyRegistration::Unavailable:
        TellReach(HotKeyReach::Nowhere);
        break;
    case HotKeyRegistration::UnknownKey:
        Report("the key of the hot key " + HotKeyText(FValue) +
               " is not on this keyboard, so it is not active.");
        break;
    case HotKeyRegistration::Registered:
        break;
    }
}

void HotKeyBinding::Release() {
    if (!FRegistered)
        return;
    FService->Unregister(kHotKeyId);
    FRegistered = false;
}

HotKeyReach HotKeyBinding::Reach() const {
    return FService->Reach();
}

void HotKeyBinding::TellReach(HotKeyReach reach) {
    switch (reach) {
    case HotKeyReach::Nowhere:
        if (!FToldNowhere)
            Report("this desktop has no global hot keys (no X11), so the program runs without "
                   "its hot key.");
        FToldNowhere = true;
        break;
    case HotKeyReach::X11WindowsOnly:
        // Said once a hot key is active, as only then does it matter.
        if (FRegistered && !FToldX11Only) {
            Report("this Wayland desktop offers no global shortcuts (XDG desktop portal), so the "
                   "hot key " +
                   HotKeyText(FValue) + " works only while an X11 window has the keyboard focus.");
            FToldX11Only = true;
        }
        break;
    case HotKeyReach::Everywhere:
    case HotKeyReach::NotYetKnown:
        break;
    }
}

void HotKeyBinding::Report(const std::string& message) {
    WriteErrorLine(message);
}

} // namespace lumivane
