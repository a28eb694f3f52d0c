#pragma once

#include "app/ControllerServices.h"
#include "app/HotKeyBinding.h"
#include "app/NewsFetcher.h"
#include "app/dialogs/OptionsHost.h"
#include "app/settings/IniFile.h"
#include "app/settings/PendingSettings.h"
#include "app/settings/SaveAtExit.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ClockWindows.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/FormatSettings.h"
#include "clock/core/NewsCache.h"
#include "platform/ProcessorSampler.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace lumivane {

class OptionsDialogOwner;
class ReachableWindows;
class TformAbout;
class TformAlarm;
class TformMain;
class TformOptions;
class MprisWatcher;
class TPopupMenu;
class TrayIcon;

// Who ends the program, which decides how a failed write is reported.
enum class ShutdownReason {
    // The user, from the menu: a message box for each failure.
    Menu,
    // A signal (SIGTERM, SIGINT, SIGHUP) or the session manager: nobody may
    // be there to press OK and the session waits, so each failure is one
    // line on standard error.
    SignalOrSession,
};

// The controller: owns the program-wide parts (the one-second tick, the
// colour strip, the processor sampler, the now-playing watcher, the news
// fetcher and each window's news cache, the tray icon, the menu and the hot
// key), creates the five clock windows A to E and, when the program ends,
// destroys them in the order E to A, each writing its settings, and writes
// its own last.
class TformStart : public QObject, public IOptionsHost {
    Q_OBJECT
public:
    TformStart(std::string configFileName, ControllerServices services);
    ~TformStart() override;

    // Reads the "Options" section, registers the stored hot key and shows
    // or hides the tray icon.
    void FormCreate();
    // Creates windows A to E, each fully set up before the next; a window
    // stored off every screen is brought onto the nearest one.
    void CreateClockWindows();
    void ShowClockWindows();
    // Shows windows A to E, each placed on top again, also those already
    // shown (another start of the program asks for this).
    void ShowClockWindowsOnTop();

    // Ends the message loop; the teardown that follows (FormDestroy with
    // EndReason()) reports failed writes as the reason allows. A signal or
    // the session ending the program while the menu's teardown waits on a
    // message box closes the box, and later failures go to standard error.
    void EndProgram(ShutdownReason reason);
    // SignalOrSession until EndProgram says otherwise.
    ShutdownReason EndReason() const { return FEndReason; }
    // Ends the program in order: no further tick, an open About window
    // closes, windows E to A write their settings, then "Options" is
    // written, then the windows are destroyed and the hot key released. A write that fails is
    // reported as `reason` asks and the teardown goes on. False when any write failed. Runs once;
    // later calls return the first one's result.
    bool FormDestroy(ShutdownReason reason);

    // The clock windows not yet destroyed, A to E.
    std::vector<TformMain*> ExistingClockWindows() const;
    const ColorStrip& imageColors() const { return FImageColors; }
    TPopupMenu& PopupMenu() const { return *FPopupMenu; }
    lumivane::TrayIcon& trayIcon() const { return *FTrayIcon; }
    bool HotKeyRegistered() const { return FHotKey.Registered(); }
    // The About window while it is open, else null.
    TformAbout* AboutWindow() const;
    // The options dialog while it is open, else null.
    TformOptions* OptionsDialog() const;
    // Whether the clock windows carry the menu: when "Popup" asks for it,
    // and always while no tray icon is shown, so the program stays
    // reachable.
    bool WindowsCarryMenu() const;

    // IOptionsHost
    TformMain& ClockWindow(int index) const override;
    bool PopupOnClick() const override { return FPopupOnClick; }
    void SetPopupOnClick(bool on) override;
    bool ShowTrayIcon() const override { return FShowTrayIcon; }
    void SetShowTrayIcon(bool on) override;
    bool TrayAvailable() const override;
    int HotKeyValue() const override { return FHotKeyValue; }
    HotKeyApplyResult ApplyHotKey(int value) override;
    HotKeyReach HotKeyScopeOfDesktop() const override;
    int PopupWindowIndex() const override;

    // The menu's entries, the tray icon's double-click, the hot key.
    void popupMenuOptionsClick();
    void popupMenuAlarmClick();
    void popupMenuAboutClick();
    void popupMenuCloseClick();
    void trayIconDblClick();
    void applicationEventsDeactivate();
    // Hides windows A to E when A is visible, else shows them on top.
    void WMHotKey(int id);

signals:
    // "&Optionen": the options dialog is to open, on the tab of
    // PopupWindowIndex().
    void optionsRequested();

private:
    // What the variables of clock window `index` read.
    TVariableSources VariableSources(int index);
    MprisWatcher& NowPlaying();
    void CreateControlSurfaces();
    void ApplyWindowMenus();
    void timerClockTimer();
    void SampleProcessorLoad();
    void ArmTickForNextSecond();
    void RestoreTopmostPlacement();
    void ReportWriteFailure(const std::string& message);
    // Keeps what the windows and this controller would write now, for an
    // end that cannot ask them any more.
    void KeepSettingsToSave();
    void KeepWindowSettings(std::size_t index);

    TIniFile FSettings;
    QTimer FTimerClock; // timerClock
    ColorStrip FImageColors;
    TFormatSettings FFormatSettings;
    std::unique_ptr<IProcessorSampler> FSampler;
    // Made when a format first shows the song, so that a clock without one
    // never connects to the session bus; owned as a child.
    MprisWatcher* FNowPlaying = nullptr;
    ReachableWindows* FReachable; // owned as a child
    HotKeyBinding FHotKey;
    std::function<bool()> FTrayAvailable;
    DesktopSurfaceFactory FClockSurfaces;
    const bool FMenusAreWindows;
    TrayIcon* FTrayIcon = nullptr;    // owned as a child
    TPopupMenu* FPopupMenu = nullptr; // owned as a child
    QPointer<TformAbout> FAbout;
    QPointer<TformAlarm> FAlarmDialog;
    double FCpuUsage = 0.0;
    NewsFetcher* FNewsFetcher; // owned as a child
    std::array<std::unique_ptr<NewsCache>, kClockWindowCount> FNewsCaches;
    bool FShowTrayIcon = true;
    bool FPopupOnClick = false;
    int FHotKeyValue = 0;
    std::array<std::unique_ptr<TformMain>, kClockWindowCount> FWindows;
    // After the windows, so that an open dialog goes before the windows it
    // edits.
    std::unique_ptr<OptionsDialogOwner> FOptions;
    PendingSettings FPendingSettings;
    SaveAtExit FSaveAtExit;
    ShutdownReason FEndReason = ShutdownReason::SignalOrSession;
    QPointer<QMessageBox> FFailureBox; // the message box of a failed write
    bool FDestroyed = false;
    bool FAllSaved = true;
};

} // namespace lumivane
