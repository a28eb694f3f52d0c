/*
 * Drives the repeats from one single-shot timer: Pressed starts it with the delay, and each
 * timeout starts it again with the interval.
 */
#include "platform/wayland/KeyRepeat.h"

#include <algorithm>
#include <utility>

namespace lumivane {

KeyRepeat::KeyRepeat(std::function<void(std::uint32_t key)> repeat) : FRepeat(std::move(repeat)) {
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        // Started before the callback, so that a Stop made from within it holds. The rate is not 0
        // here, as SetRate stops the timer then; 25 a second gives 40 ms.
        FTimer.start(1000 / FRate);
        FRepeat(FKey);
    });
}

void KeyRepeat::SetRate(std::int32_t rate, std::int32_t delay) {
    // Beyond a thousand a second the timer could not keep up anyway.
    FRate = std::clamp(rate, 0, 1000);
    FDelay = std::max(delay, 0);
    if (FRate == 0)
        Stop();
}

void KeyRepeat::Pressed(std::uint32_t key, bool repeats) {
    Stop();
    if (!repeats || FRate == 0)
        return;
    FKey = key;
    FTimer.start(FDelay);
}

void KeyRepeat::Released(std::uint32_t key) {
    if (key == FKey)
        Stop();
}

void KeyRepeat::Stop() {
    FTimer.stop();
}

} // namespace lumivane
