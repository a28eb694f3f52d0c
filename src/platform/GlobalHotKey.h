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

// Where the desktop reports presses of a registered combination.
enum class HotKeyReach {
    Everywhere,     // whichever program has the keyboard
    X11WindowsOnly, // only while an X11 window has the keyboard (XWayland)
    Nowhere,        // no global hot keys at all
    NotYetKnown,    // a desktop service has yet to answer whether it offers them
};

// The desktop's global hot key: a combination pressed anywhere runs the
// handler with the identifier it was registered under. Holding the keys
// down runs it once. One combination at a time.
class IGlobalHotKey {
public:
    virtual ~IGlobalHotKey() = default;

    // `virtualKey` is a Windows virtual-key code, `modifiers` a set of
    // HotKeyModifier bits (common/HotKeyValue.h). The combination
    // registered before is released first. A desktop service that answers
    // later returns Registered and tells a failure through the outcome
    // handler.
    virtual HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) = 0;
    virtual void Unregister(int id) = 0;
    virtual void SetHandler(std::function<void(int id)> handler) = 0;

    virtual HotKeyReach Reach() const = 0;
    // Runs when Reach() changes after the start (a desktop service
    // answered whether it offers global shortcuts).
    virtual void SetReachHandler(std::function<void(HotKeyReach)>) {}
    // Runs when a registration that Register() accepted fails later.
    virtual void SetOutcomeHandler(std::function<void(HotKeyRegistration)>) {}
};

// Where there are no global hot keys (no X11 and no desktop service that
// offers them): registers nothing and says so.
class NoGlobalHotKey final : public IGlobalHotKey {
public:
    HotKeyRegistration Register(int, unsigned, int) override {
        return HotKeyRegistration::Unavailable;
    }
    void Unregister(int) override {}
    void SetHandler(std::function<void(int)>) override {}
    HotKeyReach Reach() const override { return HotKeyReach::Nowhere; }
};

} // namespace lumivane
