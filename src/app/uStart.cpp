#include "app/uStart.h"

#include "app/Icons.h"
#include "app/PopupMenu.h"
#include "app/ReachableWindows.h"
#include "app/TrayIcon.h"
#include "app/dialogs/uAbout.h"
#include "app/dialogs/uOptions.h"
#include "app/settings/ClockSettings.h"
#include "clock/core/ExpandFormat.h"
#include "clock/uMain.h"
#include "common/DateTime.h"
#include "common/ErrorLine.h"
#include "common/ProgramIdentity.h"
#include "common/TimeZone.h"
#include "platform/HeapTuning.h"
#include "platform/SystemTimeZone.h"
#include "platform/dbus/MprisWatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <chrono>

namespace lumivane {

namespace {

// A timer can wake a little before the moment it was armed for; a tick
// this close before a full second waits for the second to begin.
constexpr int kEarlyWakeMilliseconds = 990;
// Armed just after the full second, so the new second is surely there.
constexpr int kTickDelayAfterSecond = 2;

} // namespace

TformStart::TformStart(std::string configFileName, ControllerServices services)
    : FSettings(std::move(configFileName)), FFormatSettings(TFormatSettings::FromSystemLocale()),
      FSampler(CreateProcessorSampler()),
      FReachable(new ReachableWindows([this] { return ExistingClockWindows(); },
                                      services.ScreenName, this)),
      FHotKey(services.HotKey ? std::move(services.HotKey) : std::make_unique<NoGlobalHotKey>()),
      FTrayAvailable(std::move(services.TrayAvailable)),
      FClockSurfaces(std::move(services.ClockSurfaces)), FMenusAreWindows(services.MenusAreWindows),
      FNewsFetcher(new NewsFetcher(this)), FPendingSettings(FSettings),
      FSaveAtExit(FPendingSettings) {
    setObjectName(QStringLiteral("formStart"));
    QApplication::setWindowIcon(ProgramIcon());
    CreateControlSurfaces();
    for (int i = 0; i < kClockWindowCount; ++i)
        FNewsCaches[static_cast<std::size_t>(i)] = std::make_unique<NewsCache>(
            [this, i](std::uint64_t pass, std::vector<NewsRequest> requests) {
                FNewsFetcher->StartPass(i, pass, std::move(requests));
            });
    // A window shows the new headlines from its next tick on.
    connect(
        FNewsFetcher, &NewsFetcher::LoadFinished, this,
        [this](int window, std::uint64_t pass, std::size_t position, const NewsResult& result) {
            FNewsCaches.at(static_cast<std::size_t>(window))->FinishLoad(pass, position, result);
            // What the feed's download and parse took is free again.
            ReturnFreeHeapMemory();
        });
    FTimerClock.setSingleShot(true);
    FTimerClock.setTimerType(Qt::PreciseTimer);
    connect(&FTimerClock, &QTimer::timeout, this, &TformStart::timerClockTimer);
    ArmTickForNextSecond();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    applicationEventsDeactivate();
            });
}

TformStart::~TformStart() {
    FormDestroy(ShutdownReason::SignalOrSession);
}

void TformStart::FormCreate() {
    const OptionsSettings options = ReadOptionsSettings(FSettings);
    FShowTrayIcon = options.Tray;
    FPopupOnClick = options.Popup;
    FHotKeyValue = options.Hotkey;
    // The stored value stays as it is when it cannot be registered now.
    FHotKey.Register(FHotKeyValue);
    FTrayIcon->SetIconVisible(FShowTrayIcon);
    KeepSettingsToSave();
}

void TformStart::CreateClockWindows() {
    for (int i = 0; i < kClockWindowCount; ++i) {
        auto window = std::make_unique<TformMain>(kClockWindowLetters[i], FFormatSettings,
                                                  FImageColors, VariableSources(i), FClockSurfaces);
        const std::string name = window->objectName().toStdString();
        const ClockWindowSettings stored = ReadClockWindowSettings(FSettings, name);
        if (!TimeZone::Named(stored.TimeZoneName))
            WriteErrorLine("Unbekannte Zeitzone \"" + stored.TimeZoneName + "\" in [Options_" +
                           name + "]: das Fenster zeigt die Zeit des Systems");
        window->FormCreate(stored, NowLocal());
        window->SetCarriesMenu(WindowsCarryMenu());
        connect(window.get(), &TformMain::popupMenuRequested, this,
                [this, i, shown = window.get()](QPoint position) {
                    FPopupMenu->Popup(position, i, &shown->Surface());
                });
        const auto index = static_cast<std::size_t>(i);
        connect(window.get(), &TformMain::settingsChanged, this,
                [this, index] { KeepWindowSettings(index); });
        connect(window.get(), &TformMain::movedByUser, FReachable,
                [this, moved = window.get()] { FReachable->MakeHome(*moved); });
        FWindows[index] = std::move(window);
        KeepWindowSettings(index);
    }
    FReachable->PlaceWindowsAtStart();
}

std::vector<TformMain*> TformStart::ExistingClockWindows() const {
    std::vector<TformMain*> windows;
    for (const auto& window : FWindows)
        if (window)
            windows.push_back(window.get());
    return windows;
}

void TformStart::ShowClockWindows() {
    for (auto& window : FWindows)
        if (window)
            window->ShowClockWindow();
}

void TformStart::ShowClockWindowsOnTop() {
    ShowClockWindows();
    RestoreTopmostPlacement();
}

TVariableSources TformStart::VariableSources(int index) {
    TVariableSources sources;
    sources.ExpandNews = [cache = FNewsCaches.at(static_cast<std::size_t>(index)).get()](
                             const std::string& text, const LocalDateTime& now) {
        return cache->ExpandNews(text, now);
    };
    sources.NowPlayingTitle = [this] { return NowPlaying().CurrentTitleUtf8(); };
    sources.CpuUsage = [this] { return FCpuUsage; };
    sources.DecimalSeparator = FFormatSettings.DecimalSeparator;
    return sources;
}

MprisWatcher& TformStart::NowPlaying() {
    if (!FNowPlaying)
        FNowPlaying = new MprisWatcher(this);
    return *FNowPlaying;
}

void TformStart::timerClockTimer() {
    // A zone changed since the last tick shows from this tick on.
    FollowSystemTimeZone();
    const LocalDateTime now = NowLocal();
    if (now.millisecond >= kEarlyWakeMilliseconds) {
        ArmTickForNextSecond();
        return;
    }
    SampleProcessorLoad();
    for (auto& window : FWindows)
        if (window)
            window->RefreshClock(now);
    KeepSettingsToSave();
    // A long tick or a suspend is not caught up: the next tick shows the
    // time it happens at. Armed before the alarms, whose message boxes wait
    // for the user while the ticks go on.
    ArmTickForNextSecond();
    for (auto& window : FWindows)
        if (window && !FDestroyed)
            window->CheckAlarm(now);
}

void TformStart::ArmTickForNextSecond() {
    if (FDestroyed)
        return;
    // Local time differs from UTC by whole seconds (or minutes), so the
    // wall clock's milliseconds are enough and need no time-zone lookup.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto millisecond =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    FTimerClock.start(static_cast<int>(1000 - millisecond) + kTickDelayAfterSecond);
}

void TformStart::SampleProcessorLoad() {
    try {
        bool shown = false;
        for (const auto& window : FWindows)
            if (window && FormatShowsCpuUsage(window->Format())) {
                shown = true;
                break;
            }
        if (!shown || !FSampler || FSampler->ProcessorCount() <= 0)
            return;
        FSampler->Collect();
        FCpuUsage = FSampler->Usage(0);
    } catch (...) {
        // The load keeps its last value when the counters cannot be read.
    }
}

void TformStart::RestoreTopmostPlacement() {
    for (auto& window : FWindows)
        if (window)
            window->RestoreTopmost();
}

void TformStart::KeepSettingsToSave() {
    for (std::size_t i = 0; i < FWindows.size(); ++i)
        KeepWindowSettings(i);
    FPendingSettings.SetOptions({FHotKeyValue, FShowTrayIcon, FPopupOnClick});
}

void TformStart::KeepWindowSettings(std::size_t index) {
    if (const auto& window = FWindows[index])
        FPendingSettings.SetWindow(index, window->objectName().toStdString(),
                                   window->SettingsToSave());
}

void TformStart::EndProgram(ShutdownReason reason) {
    if (reason == ShutdownReason::SignalOrSession || !FDestroyed)
        FEndReason = reason;
    if (reason == ShutdownReason::SignalOrSession && FFailureBox)
        FFailureBox->reject();
    // exit(), not quit(): quit() asks every window to close first, and a
    // clock window refuses that.
    QApplication::exit(0);
}

bool TformStart::FormDestroy(ShutdownReason reason) {
    if (FDestroyed)
        return FAllSaved;
    FDestroyed = true;
    FEndReason = reason;
    // No tick may reach a window that is already gone, also not from the
    // message loop of a failure message below.
    FTimerClock.stop();
    // The fetches under way end within a fraction of a second, while the
    // settings are written.
    FNewsFetcher->RequestStop();
    delete FAbout;
    // The options dialog edits the windows that go below.
    FOptions->CloseOptions();
    FTrayIcon->SetIconVisible(false);
    for (auto& window : FWindows)
        if (window)
            window->FinishUserMove();
    KeepSettingsToSave();
    FAllSaved = FPendingSettings.WriteRemaining(
        [this](const std::string& message) { ReportWriteFailure(message); });
    for (auto window = FWindows.rbegin(); window != FWindows.rend(); ++window)
        window->reset();
    FHotKey.Release();
    FNewsFetcher->Stop();
    return FAllSaved;
}

void TformStart::ReportWriteFailure(const std::string& message) {
    if (FEndReason != ShutdownReason::Menu) {
        WriteErrorLine(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramTitle),
                    QString::fromStdString(message) + QLatin1Char('.'), QMessageBox::Ok);
    FFailureBox = &box;
    box.exec();
}

} // namespace lumivane
