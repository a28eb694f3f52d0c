#include "ToolVariableSources.h"

#include "platform/ProcessorSampler.h"
#include "platform/dbus/MprisWatcher.h"
#include "platform/dbus/SessionBus.h"

#include <chrono>
#include <memory>
#include <thread>

namespace lumivane {

namespace {

using Clock = std::chrono::steady_clock;

// Like the clock's tick, the load is processor 0's busy share between the
// last two samples; the first request waits for a second sample so that it
// shows a real value, later ones take a new sample when enough time passed.
class LoadMeter {
public:
    double Load() {
        try {
            if (!FSampled) {
                FSampler->Collect();
                std::this_thread::sleep_for(MinimumSpan);
                Sample();
                FSampled = true;
            } else if (Clock::now() - FLastSample >= MinimumSpan) {
                Sample();
            }
        } catch (const std::exception&) {
            // Counters that cannot be read leave the last value, as in the clock.
        }
        return FLoad;
    }

private:
    static constexpr auto MinimumSpan = std::chrono::milliseconds(200);

    void Sample() {
        FSampler->Collect();
        FLastSample = Clock::now();
        FLoad = FSampler->Usage(0);
    }

    std::unique_ptr<IProcessorSampler> FSampler = CreateProcessorSampler();
    bool FSampled = false;
    Clock::time_point FLastSample;
    double FLoad = 0.0;
};

class SongQuery {
public:
    std::string Title() {
        const auto now = Clock::now();
        if (!FAsked || now - FAskedAt >= std::chrono::seconds(1)) {
            FTitle = MprisWatcher::QueryCurrentTitle(RunningSessionBus(), TimeoutMs).toStdString();
            FAsked = true;
            FAskedAt = Clock::now();
        }
        return FTitle;
    }

private:
    static constexpr int TimeoutMs = 500;

    bool FAsked = false;
    Clock::time_point FAskedAt;
    std::string FTitle;
};

} // namespace

TVariableSources MakeToolVariableSources(const std::string& decimalSeparator) {
    auto load = std::make_shared<LoadMeter>();
    auto song = std::make_shared<SongQuery>();
    TVariableSources sources;
    sources.NowPlayingTitle = [song] { return song->Title(); };
    sources.CpuUsage = [load] { return load->Load(); };
    sources.DecimalSeparator = decimalSeparator;
    return sources;
}

} // namespace lumivane
