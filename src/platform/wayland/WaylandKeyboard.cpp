/*
 * Turns a compositor's keymap into answers about single keys by way of libxkbcommon. SetKeymap
 * maps the descriptor into memory and hands the bytes to SetKeymapText, which compiles them and
 * builds a fresh state with no modifiers set. SetModifiers then feeds that state, and Meaning
 * reads it, so the answer for a key depends on the modifiers reported last. Repeats needs the
 * keymap alone.
 */
#include "platform/wayland/WaylandKeyboard.h"

#include "platform/wayland/KeySymbols.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace lumivane {

namespace {

// Linux input key codes are XKB's less this.
constexpr std::uint32_t kXkbKeycodeOffset = 8;

} // namespace

void WaylandKeyboard::Deleter::operator()(xkb_context* p) const {
    xkb_context_unref(p);
}
void WaylandKeyboard::Deleter::operator()(xkb_keymap* p) const {
    xkb_keymap_unref(p);
}
void WaylandKeyboard::Deleter::operator()(xkb_state* p) const {
    xkb_state_unref(p);
}

WaylandKeyboard::WaylandKeyboard() : FContext(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboard::~WaylandKeyboard() = default;

bool WaylandKeyboard::SetKeymap(int fd, std::uint32_t size) {
    // mmap refuses a length of zero, so an empty keymap takes the same path as a failed mapping.
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // The mapping outlives the descriptor, so one close here serves success and failure alike.
    close(fd);
    if (text == MAP_FAILED) {
        FState.reset();
        FKeymap.reset();
        return false;
    }
    const bool read = SetKeymapText(static_cast<const char*>(text), size);
    munmap(text, size);
    return read;
}

bool WaylandKeyboard::SetKeymapText(const char* text, std::size_t length) {
    // The old layout goes before the new one is compiled: after a failure Meaning reports an
    // unknown key instead of answering from a stale keymap.
    FState.reset();
    FKeymap.reset();
    if (!FContext)
        return false;
    // Read no further than the compositor sent, whether or not it ended
    // the text with a zero byte.
    FKeymap.reset(xkb_keymap_new_from_buffer(FContext.get(), text, strnlen(text, length),
                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (FKeymap)
        FState.reset(xkb_state_new(FKeymap.get()));
    return FState != nullptr;
}

void WaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched,
                                   std::uint32_t locked, std::uint32_t group) {
    // The masks replace the earlier ones rather than add to them. The two zeros are the depressed
    // and latched layouts; the compositor's group goes in as the locked layout.
    if (FState)
        xkb_state_update_mask(FState.get(), depressed, latched, locked, 0, 0, group);
}

KeyMeaning WaylandKeyboard::Meaning(std::uint32_t key) const {
    KeyMeaning meaning;
    if (!FState)
        return meaning;
    // Linux code 30 (the A key), for example, becomes XKB code 38.
    const xkb_keycode_t code = key + kXkbKeycodeOffset;
    meaning.key = QtKeyOfKeysym(xkb_state_key_get_one_sym(FState.get(), code));
    static constexpr std::array<std::pair<const char*, Qt::KeyboardModifier>, 4> kModifiers = {{
        {XKB_MOD_NAME_SHIFT, Qt::ShiftModifier},
        {XKB_MOD_NAME_CTRL, Qt::ControlModifier},
        {XKB_MOD_NAME_ALT, Qt::AltModifier},
        {XKB_MOD_NAME_LOGO, Qt::MetaModifier},
    }};
    // The query gives -1 for a modifier that the keymap lacks, so only a result above zero counts
    // as held.
    for (const auto& [name, modifier] : kModifiers)
        if (xkb_state_mod_name_is_active(FState.get(), name, XKB_STATE_MODS_EFFECTIVE) > 0)
            meaning.modifiers |= modifier;
    std::array<char, 64> text{};
    // The length returned is what the whole text needs, even where the buffer was too small. A
    // text of 70 bytes returns 70 but leaves 63 and a zero byte in the buffer, hence the cap
    // below.
    const int length = xkb_state_key_get_utf8(FState.get(), code, text.data(), text.size());
    // Control characters (Escape, Return, Ctrl+letter) type nothing.
    if (length > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f)
        meaning.text = QString::fromUtf8(text.data(), std::min<int>(length, text.size() - 1));
    return meaning;
}

bool WaylandKeyboard::Repeats(std::uint32_t key) const {
    return FKeymap && xkb_keymap_key_repeats(FKeymap.get(), key + kXkbKeycodeOffset) == 1;
}

} // namespace lumivane
