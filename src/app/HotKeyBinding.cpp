/*
 * Holds at most one global hot key at a time and tells the user on standard error when it cannot
 * work or works only in part. Register gives up the old key before it asks the service for the new
 * one, and the service can later withdraw a registration through the outcome handler. FRegistered
 * decides whether there is something to release or withdraw, FValue names the key in messages, and
 * the two FTold flags limit the reach notices to one each per object.
 */
#include "app/HotKeyBinding.h"

#include "app/HotKeyText.h"
#include "common/ErrorLine.h"
#include "common/HotKeyValue.h"

namespace lumivane {

// The service must not be null, as it is used at once. Its handlers capture this object.
HotKeyBinding::HotKeyBinding(std::unique_ptr<IGlobalHotKey> service)
    : FService(std::move(service)) {
    FService->SetReachHandler([this](HotKeyReach reach) { TellReach(reach); });
    FService->SetOutcomeHandler([this](HotKeyRegistration outcome) {
        // Outcomes count only while a key is registered, so one that arrives after a release, or
        // before Register has returned, changes nothing here.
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

// The old key is gone whatever follows: a value that stands for no hot key ends as Released, and a
// failed registration does not bring the old key back.
HotKeyApplyResult HotKeyBinding::Register(int value) {
    Release();
    const std::optional<HotKeyGrab> grab = RegisteredHotKey(value);
    if (!grab)
        return HotKeyApplyResult::Released;
    // Set before the service is called, so that messages name the new key.
    FValue = value;
    const HotKeyRegistration result =
        FService->Register(kHotKeyId, grab->modifiers, grab->virtualKey);
    if (result == HotKeyRegistration::Registered) {
        // Must be set before TellReach, which mentions the X11-only limit only for a registered
        // key.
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
    // An unknown key lands here, after its message has been written.
    default:
        return HotKeyApplyResult::Released;
    }
}

void HotKeyBinding::ReportFailure(HotKeyRegistration failure) {
    switch (failure) {
    case HotKeyRegistration::Taken:
        Report("the hot key " + HotKeyMessageText(FValue) +
               " is held by another program, so it is not active.");
        break;
    case HotKeyRegistration::Unavailable:
        // Shares the once-only notice, so repeated failures of this kind stay silent.
        TellReach(HotKeyReach::Nowhere);
        break;
    case HotKeyRegistration::UnknownKey:
        Report("the key of the hot key " + HotKeyMessageText(FValue) +
               " is not on this keyboard, so it is not active.");
        break;
    case HotKeyRegistration::Registered:
        break;
    }
}

// Does nothing without a registered key, so Register and the destructor can call it in any state.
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
    // If this reach is reported before a key is active, the flag stays unset and the call from
    // Register gives the notice later.
    case HotKeyReach::X11WindowsOnly:
        // Said once a hot key is active, as only then does it matter.
        if (FRegistered && !FToldX11Only) {
            Report("this Wayland desktop offers no global shortcuts (XDG desktop portal), so the "
                   "hot key " +
                   HotKeyMessageText(FValue) +
                   " works only while an X11 window has the keyboard focus.");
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
