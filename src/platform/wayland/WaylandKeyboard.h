#pragma once

#include <QString>
#include <Qt>
#include <cstddef>
#include <cstdint>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace lumivane {

// What a key press or release means: the Qt key, the modifiers held and the
// text it types.
struct KeyMeaning {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Reads the keys of a Wayland keyboard: the compositor's keymap and the
// modifiers it reports turn Linux key codes into Qt keys and text.
class WaylandKeyboard {
public:
    WaylandKeyboard();
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The keymap in XKB's text form, `size` bytes mapped from `fd`, which
    // this closes. False (and no keymap) when it cannot be read.
    bool SetKeymap(int fd, std::uint32_t size);
    // The same from the text itself, which ends at a zero byte or after
    // `length` bytes.
    bool SetKeymapText(const char* text, std::size_t length);
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                      std::uint32_t group);
    // A Linux input key code; without a keymap, an unknown key.
    KeyMeaning Meaning(std::uint32_t key) const;
    // Whether the keymap lets the key repeat while held (letters and arrows
    // do, modifiers do not); without a keymap, none does.
    bool Repeats(std::uint32_t key) const;

private:
    struct Deleter {
        void operator()(xkb_context* p) const;
        void operator()(xkb_keymap* p) const;
        void operator()(xkb_state* p) const;
    };
    std::unique_ptr<xkb_context, Deleter> FContext;
    std::unique_ptr<xkb_keymap, Deleter> FKeymap;
    std::unique_ptr<xkb_state, Deleter> FState;
};

} // namespace lumivane
