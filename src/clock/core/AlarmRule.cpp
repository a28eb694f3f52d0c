#include "clock/core/AlarmRule.h"

#include "clock/core/FormatDateTime.h"

namespace lumivane {

namespace {

constexpr const char* kShutdownNotice = "Windows wird heruntergefahren - noch nicht implementiert";

bool IsRepeated(int action) {
    return action == aaBeep || action == aaBeepAndFlash || action == aaFlash;
}

bool Flashes(int action) {
    return action == aaBeepAndFlash || action == aaFlash;
}

void RepeatStep(TAlarm& alarm, IAlarmEffects& effects) {
    if (alarm.FAlarmCount >= kAlarmRepeatTicks) {
        alarm.FAlarmCount = 0;
        alarm.FAlarmEnabled = false;
        return;
    }
    if (alarm.FAlarmAction != aaFlash)
        effects.Beep();
    if (Flashes(alarm.FAlarmAction))
        effects.SetAlarmColor(alarm.FAlarmCount % 2 == 0);
    ++alarm.FAlarmCount;
}

} // namespace

void CheckAlarm(TAlarm& alarm, const LocalDateTime& now, const TFormatSettings& settings,
                IAlarmEffects& effects) {
    // Compares readings of the clock, not instants: an alarm is a time on
    // the clock face. It fires on the first tick that reads later than its
    // time: in the hour that summer time skips, at 03:00; in the hour that
    // the change back repeats, the first time round, after which every
    // action has disarmed it, so it fires once. After a change of the time
    // zone it fires when the clock reads its time in the new zone.
    if (!alarm.FAlarmEnabled || !(EncodeDateTime(now) > alarm.FAlarmTime))
        return;
    if (IsRepeated(alarm.FAlarmAction)) {
        RepeatStep(alarm, effects);
        return;
    }
    switch (alarm.FAlarmAction) {
    case aaMessage:
        alarm.FAlarmEnabled = false;
        effects.ShowInformation(AlarmReachedMessage(alarm.FAlarmTime, settings));
        break;
    case aaCloseWindow:
        alarm.FAlarmEnabled = false;
        effects.CloseWindow();
        break;
    case aaShutdown:
        alarm.FAlarmEnabled = false;
        effects.ShowInformation(kShutdownNotice);
        effects.CloseWindow();
        break;
    default:
        break;
    }
}

void ApplyAlarmDialog(TAlarm& alarm, bool armed, TDateTime time, int action,
                      IAlarmEffects& effects) {
    if (alarm.FAlarmCount > 0) {
        if (Flashes(alarm.FAlarmAction))
            effects.SetAlarmColor(false);
        alarm.FAlarmCount = 0;
    }
    if (!armed) {
        alarm.FAlarmEnabled = false;
        return;
    }
    alarm.FAlarmTime = time;
    alarm.FAlarmEnabled = true;
    alarm.FAlarmAction = action;
}

std::string AlarmReachedMessage(TDateTime alarmTime, const TFormatSettings& settings) {
    return "Die Weckzeit '" +
           FormatDateTime(settings.LongTimeFormat, DecodeDateTime(alarmTime), settings) +
           "' wurde erreicht";
}

} // namespace lumivane
