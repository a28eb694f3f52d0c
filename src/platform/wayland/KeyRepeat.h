#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

namespace lumivane {

// A held key repeats: Wayland leaves repeating to the client, at the rate
// and delay the compositor announces. The key's repeats go to `repeat`.
class KeyRepeat {
public:
    explicit KeyRepeat(std::function<void(std::uint32_t key)> repeat);

    // Repeats per second (0: none) and the wait before the first, in ms.
    void SetRate(std::int32_t rate, std::int32_t delay);
    // A press ends the repeat of the key before it; a key that the keymap
    // marks as repeating starts its own.
    void Pressed(std::uint32_t key, bool repeats);
    void Released(std::uint32_t key);
    void Stop();
    bool Running() const { return FTimer.isActive(); }

private:
    std::function<void(std::uint32_t)> FRepeat;
    QTimer FTimer;
    std::uint32_t FKey = 0;
    // The usual desktop values, until the compositor tells its own.
    std::int32_t FRate = 25;
    std::int32_t FDelay = 600;
};

} // namespace lumivane
