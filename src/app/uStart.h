#pragma once

#include "app/NewsFetcher.h"
#include "app/settings/IniFile.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/FormatSettings.h"
#include "clock/core/NewsCache.h"
#include "platform/ProcessorSampler.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumivane {

class ReachableWindows;
class TformMain;
class TMprisWatcher;

// The controller: owns the program-wide parts (the one-second tick, the
// colour strip, the processor sampler, the now-playing watcher, the news
// fetcher and each window's news cache), creates
// the five clock windows A to E and, when the program ends, destroys them
// in the order E to A, each writing its settings, and writes its own last.
class TformStart : public QObject {
    Q_OBJECT
public:
    static constexpr int kClockWindowCount = 5;

    explicit TformStart(std::string configFileName);
    ~TformStart() override;

    // Reads the "Options" section.
    void FormCreate();
    // Creates windows A to E, each fully set up before the next; a window
    // stored off every screen is brought onto the nearest one.
    void CreateClockWindows();
    void ShowClockWindows();
    // Ends the program in order: no further tick, windows E to A write
    // their settings and are destroyed, then "Options" is written. A write
    // that fails is reported in a message box and the teardown goes on.
    void FormDestroy();

    TformMain* ClockWindow(int index) const { return FWindows.at(index).get(); }
    // The clock windows not yet destroyed, A to E.
    std::vector<TformMain*> ExistingClockWindows() const;
    const ColorStrip& imageColors() const { return FImageColors; }

    bool ShowTrayIcon() const { return FShowTrayIcon; }
    bool PopupOnClick() const { return FPopupOnClick; }
    int HotKeyValue() const { return FHotKeyValue; }

private:
    // What the variables of clock window `index` read.
    TVariableSources VariableSources(int index);
    void timerClockTimer();
    void SampleProcessorLoad();
    void ArmTickForNextSecond();
    void RestoreTopmostPlacement();
    void ReportWriteFailure(const std::string& message);

    TIniFile FSettings;
    QTimer FTimerClock; // timerClock
    ColorStrip FImageColors;
    TFormatSettings FFormatSettings;
    std::unique_ptr<IProcessorSampler> FSampler;
    TMprisWatcher* FNowPlaying;   // owned as a child
    ReachableWindows* FReachable; // owned as a child
    double FCpuUsage = 0.0;
    NewsFetcher* FNewsFetcher; // owned as a child
    std::array<std::unique_ptr<TNewsCache>, kClockWindowCount> FNewsCaches;
    bool FShowTrayIcon = true;
    bool FPopupOnClick = false;
    int FHotKeyValue = 0;
    std::array<std::unique_ptr<TformMain>, kClockWindowCount> FWindows;
    bool FDestroyed = false;
};

} // namespace lumivane
