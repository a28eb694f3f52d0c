#pragma once

#include "clock/core/FormatSettings.h"
#include "common/DateTime.h"

#include <string>

namespace lumivane {

// The actions of an alarm, by the index the dialog's list gives them.
enum TAlarmAction : int {
    aaBeep = 0,         // "Ton (15x)"
    aaBeepAndFlash = 1, // "Ton und Blinken (15x)"
    aaFlash = 2,        // "Blinken (15x)"
    aaMessage = 3,      // "Meldung ausgeben"
    aaCloseWindow = 4,  // "Programm beenden": hides the clock window
    aaShutdown = 5,     // "Windows herunterfahren": a notice, then hides the window
};

// A repeated action runs on this many ticks (its counter goes from 0 to 15).
inline constexpr int kAlarmRepeatTicks = 16;

// One clock window's alarm. It is not saved: every window starts disarmed.
struct TAlarm {
    TDateTime FAlarmTime = 0.0; // a reading of the clock, in local time
    bool FAlarmEnabled = false;
    int FAlarmAction = aaBeep;
    // Ticks done of a repeated action.
    int FAlarmCount = 0;
};

// What firing an alarm does outside the rule: the window implements it.
class IAlarmEffects {
public:
    virtual ~IAlarmEffects() = default;
    virtual void Beep() = 0;
    // The text in red, or in the window's own colour.
    virtual void SetAlarmColor(bool red) = 0;
    // A modal information box; returns when the user has closed it.
    virtual void ShowInformation(const std::string& text) = 0;
    // Hides the clock window; the program goes on.
    virtual void CloseWindow() = 0;
};

// The check of one tick: an armed alarm acts on the first tick whose reading
// of the clock is later than its time (a time already past acts on the next
// tick). Repeated actions act on 16 ticks and disarm on the 17th; the others
// disarm before they act, so that the ticks that run while a box is open do
// not fire them again.
void CheckAlarm(TAlarm& alarm, const LocalDateTime& now, const TFormatSettings& settings,
                IAlarmEffects& effects);

// The alarm dialog closed with OK: armed at `time` with `action`, or
// disarmed. A repeated action still running stops at once, its count starts
// again from 0 and the text gets its own colour back, so a new alarm runs
// its full 16 ticks and no red text is left behind.
void ApplyAlarmDialog(TAlarm& alarm, bool armed, TDateTime time, int action,
                      IAlarmEffects& effects);

// "Die Weckzeit '07:30:00' wurde erreicht", the time of day in the locale's
// long time format.
std::string AlarmReachedMessage(TDateTime alarmTime, const TFormatSettings& settings);

} // namespace lumivane
