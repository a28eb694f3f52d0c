#include "common/HotKeyValue.h"
#include "platform/VirtualKeys.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotKey.h"
#include "platform/x11/XcbKeySymbols.h"
#include "platform/x11/XcbOwned.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <X11/keysym.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace lumivane {

namespace {

// The modifiers that decide whether a press is the hot key; the lock keys
// and the buttons do not.
constexpr uint16_t kDecidingModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

uint16_t XcbModifiers(unsigned modifiers) {
    uint16_t mask = 0;
    if (modifiers & kHotKeyShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & kHotKeyControl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & kHotKeyAlt)
        mask |= XCB_MOD_MASK_1;
    return mask;
}

// The first key code that carries the keysym, 0 when none does.
xcb_keycode_t KeycodeOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
    const XcbOwned<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    const xcb_keycode_t code = codes ? codes.get()[0] : 0;
    return code == XCB_NO_SYMBOL ? 0 : code;
}

// The modifier bit that a lock key such as Num_Lock sets: the row of the
// modifier mapping that holds its key code. 0 when it sets none.
uint16_t LockModifier(xcb_connection_t* connection, xcb_key_symbols_t* symbols,
                      xcb_keysym_t keysym) {
    const xcb_keycode_t lock = KeycodeOf(symbols, keysym);
    if (!lock)
        return 0;
    const XcbOwned<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!reply)
        return 0;
    uint16_t mask = 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int row = 0; row < 8 && !mask; ++row)
        for (int i = 0; i < perModifier; ++i)
            if (codes[row * perModifier + i] == lock)
                mask = static_cast<uint16_t>(1u << row);
    return mask;
}

// Every combination of the lock modifiers, so that Caps Lock, Num Lock and
// Scroll Lock do not matter.
std::vector<uint16_t> LockVariants(uint16_t numLock, uint16_t scrollLock) {
    std::vector<uint16_t> variants{0};
    for (const uint16_t lock : {uint16_t{XCB_MOD_MASK_LOCK}, numLock, scrollLock}) {
        if (!lock)
            continue;
        const std::size_t count = variants.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!(variants[i] & lock))
                variants.push_back(static_cast<uint16_t>(variants[i] | lock));
    }
    return variants;
}

// A key grab on the root window of Qt's own X connection. Its events reach
// the program through Qt's event loop.
class XcbGlobalHotKey final : public IGlobalHotKey, public QAbstractNativeEventFilter {
public:
    XcbGlobalHotKey(xcb_connection_t* connection, HotKeyReach reach)
        : FConnection(connection), FReach(reach),
          FRoot(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~XcbGlobalHotKey() override {
        Ungrab();
        if (auto* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) override {
        Ungrab();
        FWanted = false;
        const VirtualKey* key = FindVirtualKey(virtualKey);
        if (!key)
            return HotKeyRegistration::UnknownKey;
        FId = id;
        FKeysym = key->keysym;
        FModifiers = XcbModifiers(modifiers);
        const HotKeyRegistration result = Grab();
        FWanted = result == HotKeyRegistration::Registered;
        return result;
    }

    void Unregister(int id) override {
        if (id != FId)
            return;
        Ungrab();
        FWanted = false;
    }

    void SetHandler(std::function<void(int)> handler) override { FHandler = std::move(handler); }
    HotKeyReach Reach() const override { return FReach; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || FGrabs.empty())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS:
            KeyPressed(*reinterpret_cast<const xcb_key_press_event_t*>(event));
            break;
        case XCB_KEY_RELEASE:
            KeyReleased(*reinterpret_cast<const xcb_key_release_event_t*>(event));
            break;
        case XCB_MAPPING_NOTIFY:
            // Key codes and lock modifiers may have moved: grab anew. Qt has
            // seen the event too, so the filter lets it pass.
            if (FWanted) {
                Ungrab();
                FWanted = Grab() == HotKeyRegistration::Registered;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void KeyPressed(const xcb_key_press_event_t& event) {
        if (event.event != FRoot || event.detail != FKeycode ||
            (event.state & kDecidingModifiers) != FModifiers)
            return;
        // A held key repeats its press: with detectable auto-repeat as
        // presses alone, without it as a release and a press that carry the
        // same time stamp. Only the first press counts.
        const bool repeat = FKeyDown || event.time == FLastReleaseTime;
        FKeyDown = true;
        if (repeat || !FHandler)
            return;
        const int id = FId;
        // Acted on after the event has been handled; dropped if this
        // object is gone by then.
        QMetaObject::invokeMethod(
            &FContext, [this, id] { FHandler(id); }, Qt::QueuedConnection);
    }

    void KeyReleased(const xcb_key_release_event_t& event) {
        // The release may be reported to the program's focused window
        // instead of the root window: any release of the key counts.
        if (event.detail != FKeycode)
            return;
        FKeyDown = false;
        FLastReleaseTime = event.time;
    }

    HotKeyRegistration Grab() {
        const XcbKeySymbols symbols(xcb_key_symbols_alloc(FConnection));
        if (!symbols)
            return HotKeyRegistration::Unavailable;
        FKeycode = KeycodeOf(symbols.get(), FKeysym);
        const uint16_t numLock = LockModifier(FConnection, symbols.get(), XK_Num_Lock);
        const uint16_t scrollLock = LockModifier(FConnection, symbols.get(), XK_Scroll_Lock);
        if (!FKeycode)
            return HotKeyRegistration::UnknownKey;

        std::vector<uint16_t> variants = LockVariants(numLock, scrollLock);
        std::vector<xcb_void_cookie_t> cookies;
        for (const uint16_t variant : variants)
            cookies.push_back(xcb_grab_key_checked(
                FConnection, 1, FRoot, static_cast<uint16_t>(FModifiers | variant), FKeycode,
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        // Every answer is read, so no error is left for Qt to report.
        bool taken = false;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            if (const XcbOwned<xcb_generic_error_t> error{
                    xcb_request_check(FConnection, cookies[i])}) {
                taken = true;
            } else {
                FGrabs.push_back(static_cast<uint16_t>(FModifiers | variants[i]));
            }
        }
        if (taken) {
            // No half-made grab: what was taken goes back.
            Ungrab();
            return HotKeyRegistration::Taken;
        }
        FKeyDown = false;
        return HotKeyRegistration::Registered;
    }

    void Ungrab() {
        for (const uint16_t modifiers : FGrabs)
            xcb_ungrab_key(FConnection, FKeycode, FRoot, modifiers);
        if (!FGrabs.empty())
            xcb_flush(FConnection);
        FGrabs.clear();
    }

    xcb_connection_t* const FConnection;
    const HotKeyReach FReach;
    const xcb_window_t FRoot;
    QObject FContext;
    std::function<void(int)> FHandler;
    int FId = 0;
    xcb_keysym_t FKeysym = 0;
    uint16_t FModifiers = 0;
    xcb_keycode_t FKeycode = 0;
    // The modifier sets grabbed; empty while nothing is grabbed.
    std::vector<uint16_t> FGrabs;
    // Registered and to be grabbed again when the keyboard mapping changes.
    bool FWanted = false;
    bool FKeyDown = false;
    xcb_timestamp_t FLastReleaseTime = 0;
};

} // namespace

std::unique_ptr<IGlobalHotKey> CreateX11GlobalHotKey(xcb_connection_t* connection,
                                                     HotKeyReach reach) {
    return std::make_unique<XcbGlobalHotKey>(connection, reach);
}

} // namespace lumivane
