#pragma once

#include <functional>
#include <memory>

namespace lumivane {

// How a hot key registration ended.
enum class HotKeyRegistration {
    Registered,
    Taken,       // another program holds the combination; nothing was grabbed
    UnknownKey,  // the key has no counterpart on this keyboard
    Unavailable, // no global hot keys on this desktop (no X11)
};

// The desktop's global hot key: a combination pressed anywhere runs the
// handler with the identifier it was registered under. Holding the keys
// down runs it once. One combination at a time.
class IGlobalHotKey {
public:
    virtual ~IGlobalHotKey() = default;

    // `virtualKey` is a Windows virtual-key code, `modifiers` a set of
    // HotKeyModifier bits (common/HotKeyValue.h). The combination
    // registered before is released first.
    virtual HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) = 0;
    virtual void Unregister(int id) = 0;
    virtual void SetHandler(std::function<void(int id)> handler) = 0;
};

// The hot key service of this desktop; one that registers nothing when the
// program does not run on a desktop that has global hot keys.
std::unique_ptr<IGlobalHotKey> CreateGlobalHotKey();

} // namespace lumivane
