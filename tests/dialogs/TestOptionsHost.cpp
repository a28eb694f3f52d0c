/*
 * Builds five real clock windows from stored settings and stands behind the dialog as its host: a
 * switch or hot key call is first written to Calls, then changes the plain fields that the getters
 * return.
 */
#include "TestOptionsHost.h"

#include "common/DateTime.h"
#include "common/HotKeyValue.h"
#include "platform/qt/PaintedSurface.h"

namespace lumivane {

TestOptionsHost::TestOptionsHost(const std::array<ClockWindowSettings, 5>& stored)
    : FFormatSettings(TFormatSettings::German()) {
    const LocalDateTime noon{2026, 12, 15, 12, 0, 0, 0};
    for (std::size_t i = 0; i < FWindows.size(); ++i) {
        // The windows are lettered 'A' to 'E' by index.
        FWindows[i] = std::make_unique<TformMain>(
            static_cast<char>('A' + i), FFormatSettings, FColors, TVariableSources{},
            [](QWidget& window) { return std::make_unique<PaintedSurface>(window, false); });
        FWindows[i]->FormCreate(stored[i], noon);
    }
}

TformMain& TestOptionsHost::ClockWindow(int index) const {
    return *FWindows.at(static_cast<std::size_t>(index));
}

void TestOptionsHost::SetPopupOnClick(bool on) {
    Calls.push_back("SetPopupOnClick(" + std::to_string(on) + ")");
    Popup = on;
}

void TestOptionsHost::SetShowTrayIcon(bool on) {
    Calls.push_back("SetShowTrayIcon(" + std::to_string(on) + ")");
    Tray = on;
}

// A value without a grab, such as 0x0074, returns Released and leaves HotKey as it was; so does a
// GrabResult other than Registered.
HotKeyApplyResult TestOptionsHost::ApplyHotKey(int value) {
    Calls.push_back("ApplyHotKey(" + std::to_string(value) + ")");
    if (!RegisteredHotKey(value))
        return HotKeyApplyResult::Released;
    if (GrabResult == HotKeyApplyResult::Registered)
        HotKey = value;
    return GrabResult;
}

} // namespace lumivane
