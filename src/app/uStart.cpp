#include "app/uStart.h"

#include "app/ReachableWindows.h"
#include "app/Resources.h"
#include "app/settings/ClockSettings.h"
#include "clock/core/ExpandFormat.h"
#include "clock/uMain.h"
#include "common/DateTime.h"
#include "platform/dbus/MprisWatcher.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <chrono>

namespace lumivane {

namespace {

constexpr const char* kApplicationTitle = "Kestrova - Lumivane";
constexpr const char* kClockLetters = "ABCDE";
// A timer can wake a little before the moment it was armed for; a tick
// this close before a full second waits for the second to begin.
constexpr int kEarlyWakeMilliseconds = 990;
// Armed just after the full second, so the new second is surely there.
constexpr int kTickDelayAfterSecond = 2;

} // namespace

TformStart::TformStart(std::string configFileName)
    : FSettings(std::move(configFileName)), FFormatSettings(TFormatSettings::FromSystemLocale()),
      FSampler(CreateProcessorSampler()), FNowPlaying(new TMprisWatcher(this)),
      FReachable(new ReachableWindows([this] { return ExistingClockWindows(); }, this)),
      FNewsFetcher(new NewsFetcher(this)) {
    setObjectName(QStringLiteral("formStart"));
    LoadResources();
    for (int i = 0; i < kClockWindowCount; ++i)
        FNewsCaches[static_cast<std::size_t>(i)] = std::make_unique<TNewsCache>(
            [this, i](std::uint64_t pass, std::vector<TNewsRequest> requests) {
                FNewsFetcher->StartPass(i, pass, std::move(requests));
            });
    // A window shows the new headlines from its next tick on.
    connect(FNewsFetcher, &NewsFetcher::PassFinished, this,
            [this](int window, std::uint64_t pass, const std::vector<TNewsResult>& results) {
                FNewsCaches.at(static_cast<std::size_t>(window))->FinishPass(pass, results);
            });
    FTimerClock.setSingleShot(true);
    FTimerClock.setTimerType(Qt::PreciseTimer);
    connect(&FTimerClock, &QTimer::timeout, this, &TformStart::timerClockTimer);
    ArmTickForNextSecond();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    RestoreTopmostPlacement();
            });
}

TformStart::~TformStart() {
    FormDestroy();
}

void TformStart::FormCreate() {
    const OptionsSettings options = ReadOptionsSettings(FSettings);
    FShowTrayIcon = options.Tray;
    FPopupOnClick = options.Popup;
    FHotKeyValue = options.Hotkey;
}

void TformStart::CreateClockWindows() {
    for (int i = 0; i < kClockWindowCount; ++i) {
        auto window = std::make_unique<TformMain>(kClockLetters[i], FFormatSettings, FImageColors,
                                                  VariableSources(i));
        window->FormCreate(ReadClockWindowSettings(FSettings, window->objectName().toStdString()),
                           NowLocal());
        FWindows[static_cast<std::size_t>(i)] = std::move(window);
    }
    FReachable->RescueWindows();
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

TVariableSources TformStart::VariableSources(int index) {
    TVariableSources sources;
    sources.ExpandNews = [cache = FNewsCaches.at(static_cast<std::size_t>(index)).get()](
                             const std::string& text, const LocalDateTime& now) {
        return cache->ExpandNews(text, now);
    };
    sources.NowPlayingTitle = [this] { return FNowPlaying->CurrentTitleUtf8(); };
    sources.CpuUsage = [this] { return FCpuUsage; };
    sources.DecimalSeparator = FFormatSettings.DecimalSeparator;
    return sources;
}

void TformStart::timerClockTimer() {
    const LocalDateTime now = NowLocal();
    if (now.millisecond >= kEarlyWakeMilliseconds) {
        ArmTickForNextSecond();
        return;
    }
    SampleProcessorLoad();
    for (auto& window : FWindows)
        if (window)
            window->RefreshClock(now);
    for (auto& window : FWindows)
        if (window)
            window->CheckAlarm(now);
    // A long tick or a suspend is not caught up: the next tick shows the
    // time it happens at.
    ArmTickForNextSecond();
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

void TformStart::FormDestroy() {
    if (FDestroyed)
        return;
    FDestroyed = true;
    // No tick may reach a window that is already gone, also not from the
    // message loop of a failure message below.
    FTimerClock.stop();
    // A fetch under way ends within about a second, while the settings are
    // written.
    FNewsFetcher->RequestStop();
    for (int i = kClockWindowCount - 1; i >= 0; --i) {
        auto& window = FWindows[static_cast<std::size_t>(i)];
        if (!window)
            continue;
        try {
            WriteClockWindowSettings(FSettings, window->objectName().toStdString(),
                                     window->SettingsToSave());
        } catch (const EIniFileException& error) {
            ReportWriteFailure(error.what());
        }
        window.reset();
    }
    try {
        WriteOptionsSettings(FSettings, {FHotKeyValue, FShowTrayIcon, FPopupOnClick});
    } catch (const EIniFileException& error) {
        ReportWriteFailure(error.what());
    }
    FNewsFetcher->Stop();
}

void TformStart::ReportWriteFailure(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                    QString::fromStdString(message) + QLatin1Char('.'), QMessageBox::Ok);
    box.exec();
}

} // namespace lumivane
