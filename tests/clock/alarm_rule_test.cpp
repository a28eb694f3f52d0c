#include "../common/ScopedTimeZone.h"
#include "clock/core/AlarmRule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivane {
namespace {

// Records what the alarm did, and whether it was still armed at the time.
class RecordingEffects : public IAlarmEffects {
public:
    explicit RecordingEffects(const TAlarm& alarm) : FAlarm(alarm) {}

    void Beep() override { Log.push_back("beep"); }
    void SetAlarmColor(bool red) override { Log.push_back(red ? "red" : "own"); }
    void ShowInformation(const std::string& text) override {
        Log.push_back("box:" + text);
        ArmedWhileBoxOpen = FAlarm.FAlarmEnabled;
    }
    void CloseWindow() override { Log.push_back("close"); }

    std::vector<std::string> Log;
    bool ArmedWhileBoxOpen = false;

private:
    const TAlarm& FAlarm;
};

const LocalDateTime kAlarmAt{2026, 12, 15, 7, 30, 0, 0};

LocalDateTime SecondsAfter(const LocalDateTime& moment, int seconds) {
    return DecodeDateTime(EncodeDateTime(moment) + seconds / 86400.0);
}

TAlarm Armed(int action, const LocalDateTime& at = kAlarmAt) {
    TAlarm alarm;
    alarm.FAlarmEnabled = true;
    alarm.FAlarmTime = EncodeDateTime(at);
    alarm.FAlarmAction = action;
    return alarm;
}

// Runs `ticks` ticks, one second apart, starting one second after the alarm.
void Tick(TAlarm& alarm, RecordingEffects& effects, int ticks, int firstSecond = 1) {
    const TFormatSettings settings;
    for (int i = 0; i < ticks; ++i)
        CheckAlarm(alarm, SecondsAfter(kAlarmAt, firstSecond + i), settings, effects);
}

std::vector<std::string> Repeat(int times, std::vector<std::string> step) {
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), step.begin(), step.end());
    return all;
}

TEST(AlarmRule, RepeatedActionsActOnSixteenTicksAndDisarmOnTheSeventeenth) {
    const std::vector<std::string> flashes = Repeat(8, {"red", "own"});
    std::vector<std::string> beepsAndFlashes;
    for (const auto& colour : flashes) {
        beepsAndFlashes.push_back("beep");
        beepsAndFlashes.push_back(colour);
    }
    const struct {
        int action;
        std::vector<std::string> log;
    } cases[] = {
        {aaBeep, Repeat(16, {"beep"})},
        {aaBeepAndFlash, beepsAndFlashes},
        {aaFlash, flashes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        TAlarm alarm = Armed(c.action);
        RecordingEffects effects(alarm);
        Tick(alarm, effects, 1, 0); // the alarm's own moment is not later than it
        EXPECT_TRUE(effects.Log.empty());
        Tick(alarm, effects, 16);
        EXPECT_EQ(effects.Log, c.log);
        EXPECT_TRUE(alarm.FAlarmEnabled);
        Tick(alarm, effects, 1, 17);
        EXPECT_FALSE(alarm.FAlarmEnabled);
        EXPECT_EQ(alarm.FAlarmCount, 0);
        Tick(alarm, effects, 3, 18);
        EXPECT_EQ(effects.Log.size(), c.log.size());
    }
}

TEST(AlarmRule, OneShotActionsDisarmBeforeTheyAct) {
    const struct {
        int action;
        std::vector<std::string> log;
    } cases[] = {
        {aaMessage, {"box:Die Weckzeit '07:30:00' wurde erreicht"}},
        {aaCloseWindow, {"close"}},
        {aaShutdown, {"box:Windows wird heruntergefahren - noch nicht implementiert", "close"}},
        {6, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        TAlarm alarm = Armed(c.action);
        RecordingEffects effects(alarm);
        Tick(alarm, effects, 3);
        EXPECT_EQ(effects.Log, c.log);
        EXPECT_FALSE(effects.ArmedWhileBoxOpen);
        EXPECT_EQ(alarm.FAlarmEnabled, c.log.empty()); // an unknown action stays armed
    }
}

TEST(AlarmRule, AMomentAlreadyPastFiresOnTheNextTickAndADisarmedAlarmNever) {
    TAlarm past = Armed(aaMessage, {2026, 12, 15, 0, 0, 1, 0});
    RecordingEffects pastEffects(past);
    Tick(past, pastEffects, 1);
    EXPECT_EQ(pastEffects.Log.size(), 1u);

    TAlarm disarmed = Armed(aaBeep);
    disarmed.FAlarmEnabled = false;
    RecordingEffects disarmedEffects(disarmed);
    Tick(disarmed, disarmedEffects, 20);
    EXPECT_TRUE(disarmedEffects.Log.empty());
}

// An alarm compares readings of the clock. In Europe/Berlin the clocks go
// from 02:00 to 03:00 at 01:00 UTC on 29.03.2026, and from 03:00 back to
// 02:00 at 01:00 UTC on 25.10.2026.
TEST(AlarmRule, FiresOnceWhenTheClockFirstReadsLaterThanItsTime) {
    ScopedTimeZone zone("Europe/Berlin");
    constexpr long long kMarchChange = 1774746000;
    constexpr long long kOctoberChange = 1792890000;
    const struct {
        LocalDateTime alarmAt;
        long long firstTick, lastTick; // seconds since 1970, one tick a second
        std::vector<long long> fired;
    } cases[] = {
        // 02:30 never shows: the alarm goes off at 03:00.
        {{2026, 3, 29, 2, 30, 0, 0}, kMarchChange - 60, kMarchChange + 60, {kMarchChange}},
        // 02:30 shows twice: the alarm goes off the first time only.
        {{2026, 10, 25, 2, 30, 0, 0},
         kOctoberChange - 3600,
         kOctoberChange + 3600,
         {kOctoberChange - 1800 + 1}},
    };
    const TFormatSettings settings;
    for (const auto& c : cases) {
        TAlarm alarm = Armed(aaMessage, c.alarmAt);
        RecordingEffects effects(alarm);
        std::vector<long long> fired;
        for (long long tick = c.firstTick; tick <= c.lastTick; ++tick) {
            CheckAlarm(alarm, LocalDateTimeAt(tick, 0), settings, effects);
            if (effects.Log.size() > fired.size())
                fired.push_back(tick);
        }
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(AlarmRule, TheMessageShowsTheLocalesLongTimeFormat) {
    TFormatSettings settings;
    settings.LongTimeFormat = "h.nn.ss am/pm";
    EXPECT_EQ(AlarmReachedMessage(EncodeDateTime({2026, 12, 15, 19, 5, 9, 0}), settings),
              "Die Weckzeit '7.05.09 pm' wurde erreicht");
}

TEST(AlarmRule, TheDialogStopsARunningRepetitionAndRestoresTheColour) {
    TAlarm alarm = Armed(aaFlash);
    RecordingEffects effects(alarm);
    Tick(alarm, effects, 5); // red, own, red, own, red: the text is red now
    ASSERT_EQ(effects.Log.back(), "red");

    effects.Log.clear();
    ApplyAlarmDialog(alarm, false, 0.0, aaBeep, effects);
    EXPECT_EQ(effects.Log, std::vector<std::string>{"own"});
    EXPECT_FALSE(alarm.FAlarmEnabled);
    EXPECT_EQ(alarm.FAlarmCount, 0);
    Tick(alarm, effects, 2, 6);
    EXPECT_EQ(effects.Log.size(), 1u);

    // Armed again, the next alarm runs its full 16 ticks.
    effects.Log.clear();
    ApplyAlarmDialog(alarm, true, EncodeDateTime(kAlarmAt), aaBeep, effects);
    EXPECT_TRUE(alarm.FAlarmEnabled);
    EXPECT_EQ(alarm.FAlarmAction, aaBeep);
    Tick(alarm, effects, 17);
    EXPECT_EQ(effects.Log, Repeat(16, {"beep"}));

    // Re-arming while a repetition runs starts it afresh as well.
    alarm = Armed(aaBeepAndFlash);
    Tick(alarm, effects, 3);
    effects.Log.clear();
    ApplyAlarmDialog(alarm, true, EncodeDateTime(kAlarmAt), aaBeep, effects);
    EXPECT_EQ(effects.Log, std::vector<std::string>{"own"});
    EXPECT_EQ(alarm.FAlarmCount, 0);
}

TEST(AlarmRule, TheDialogWithoutARunningRepetitionTouchesNoColour) {
    TAlarm alarm;
    RecordingEffects effects(alarm);
    ApplyAlarmDialog(alarm, true, 46000.5, aaMessage, effects);
    EXPECT_TRUE(effects.Log.empty());
    EXPECT_TRUE(alarm.FAlarmEnabled);
    EXPECT_DOUBLE_EQ(alarm.FAlarmTime, 46000.5);
    EXPECT_EQ(alarm.FAlarmAction, aaMessage);
    ApplyAlarmDialog(alarm, false, 0.0, aaBeep, effects);
    EXPECT_FALSE(alarm.FAlarmEnabled);
    EXPECT_DOUBLE_EQ(alarm.FAlarmTime, 46000.5); // only disarmed
}

} // namespace
} // namespace lumivane
