#pragma once

#include "clock/core/AlarmRule.h"

#include <string>

namespace lumivane {

class TformMain;

// What the alarm of a clock window does to it and to the desktop: the bell,
// the text in the alarm's red, a message box above the clock windows, the
// window closed.
class WindowAlarmEffects final : public IAlarmEffects {
public:
    explicit WindowAlarmEffects(TformMain& window) : FWindow(window) {}

    void Beep() override;
    void SetAlarmColor(bool red) override;
    void ShowInformation(const std::string& text) override;
    void CloseWindow() override;

private:
    TformMain& FWindow;
};

} // namespace lumivane
