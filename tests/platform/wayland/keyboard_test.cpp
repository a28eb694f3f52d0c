/*
 * Runs WaylandKeyboard against real keymaps compiled by xkbcommon, without a compositor. Keymap
 * builds the text that is handed over by SetKeymapText, or by SetKeymap through a descriptor;
 * after that SetModifiers sets the held and locked modifiers, and Meaning turns a key code into a
 * Qt key, text and modifiers. The keymap has to come first, since key codes and modifier masks
 * mean nothing without it.
 */
#include "platform/wayland/WaylandKeyboard.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

namespace lumivane {
namespace {

// A keymap as a compositor sends it: compiled from a layout's names and
// written out as text; the test keeps its own copy to name modifier masks.
class Keymap {
public:
    // If the layout doesn't compile, FKeymap is null and the text stays empty, which the table
    // test checks before going on.
    explicit Keymap(const char* layout) : FContext(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
        const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
        FKeymap = xkb_keymap_new_from_names(FContext, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        char* text =
            FKeymap ? xkb_keymap_get_as_string(FKeymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
        if (text) {
            FText = text;
            // xkbcommon allocates the string with malloc and leaves it to the caller.
            std::free(text);
        }
    }
    // A copy would release the same context and keymap a second time in its destructor.
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;
    ~Keymap() {
        xkb_keymap_unref(FKeymap);
        xkb_context_unref(FContext);
    }
    const std::string& Text() const { return FText; }
    // Turns a modifier's index in this keymap into its bit: index 0 gives 1, index 2 gives 4. The
    // name must exist in the keymap, as the index returned for an unknown one is far too large to
    // shift by.
    std::uint32_t Mask(const char* modifier) const {
        return 1u << xkb_keymap_mod_get_index(FKeymap, modifier);
    }

private:
    xkb_context* FContext;
    xkb_keymap* FKeymap = nullptr;
    std::string FText;
};

struct KeyCase {
    const char* layout;
    // An evdev code, as the compositor sends it; xkb's own codes are 8 higher, so KEY_S is 31 here
    // and 39 there.
    std::uint32_t key;
    const char* depressed; // a modifier held, or null
    const char* locked;    // a modifier locked, or null
    Qt::Key expectedKey;
    const char* expectedText;
    // Locks aren't expected here: Caps Lock turns s into S and Num Lock turns KP2 into 2, yet both
    // cases list no modifier.
    Qt::KeyboardModifiers expectedModifiers;
};

TEST(WaylandKeyboard, TurnsKeyCodesIntoQtKeysAndTextByTheLayout) {
    const KeyCase cases[] = {
        {"us", KEY_S, nullptr, nullptr, Qt::Key_S, "s", {}},
        {"de", KEY_S, XKB_MOD_NAME_SHIFT, nullptr, Qt::Key_S, "S", Qt::ShiftModifier},
        {"de", KEY_S, nullptr, XKB_MOD_NAME_CAPS, Qt::Key_S, "S", {}},
        // The same key is another letter on another layout.
        {"us", KEY_Y, nullptr, nullptr, Qt::Key_Y, "y", {}},
        {"de", KEY_Y, nullptr, nullptr, Qt::Key_Z, "z", {}},
        {"de", KEY_SEMICOLON, nullptr, nullptr, Qt::Key_Odiaeresis, "ö", {}},
        {"de", KEY_MINUS, nullptr, nullptr, Qt::Key_ssharp, "ß", {}},
        {"de", KEY_2, nullptr, nullptr, Qt::Key_2, "2", {}},
        {"de", KEY_2, XKB_MOD_NAME_SHIFT, nullptr, Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier},
        // Control keys type nothing.
        {"de", KEY_S, XKB_MOD_NAME_CTRL, nullptr, Qt::Key_S, "", Qt::ControlModifier},
        {"de", KEY_ESC, nullptr, nullptr, Qt::Key_Escape, "", {}},
        {"de", KEY_ENTER, nullptr, nullptr, Qt::Key_Return, "", {}},
        {"de", KEY_KPENTER, nullptr, nullptr, Qt::Key_Enter, "", {}},
        {"de", KEY_TAB, XKB_MOD_NAME_SHIFT, nullptr, Qt::Key_Backtab, "", Qt::ShiftModifier},
        {"de", KEY_BACKSPACE, nullptr, nullptr, Qt::Key_Backspace, "", {}},
        {"de", KEY_DOWN, nullptr, nullptr, Qt::Key_Down, "", {}},
        {"de", KEY_PAGEUP, nullptr, nullptr, Qt::Key_PageUp, "", {}},
        {"de", KEY_F5, nullptr, nullptr, Qt::Key_F5, "", {}},
        {"de", KEY_F12, nullptr, nullptr, Qt::Key_F12, "", {}},
        {"de", KEY_SPACE, nullptr, nullptr, Qt::Key_Space, " ", {}},
        // The keypad moves without NumLock and types digits with it.
        {"de", KEY_KP2, nullptr, nullptr, Qt::Key_Down, "", {}},
        {"de", KEY_KP2, nullptr, XKB_MOD_NAME_NUM, Qt::Key_2, "2", {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " key " + std::to_string(c.key));
        const Keymap keymap(c.layout);
        ASSERT_FALSE(keymap.Text().empty());
        WaylandKeyboard keyboard;
        ASSERT_TRUE(keyboard.SetKeymapText(keymap.Text().c_str(), keymap.Text().size()));
        // The masks are bits of the keymap just loaded, so this must follow SetKeymapText. Held
        // modifiers go first and locked ones third.
        keyboard.SetModifiers(c.depressed ? keymap.Mask(c.depressed) : 0, 0,
                              c.locked ? keymap.Mask(c.locked) : 0, 0);
        const KeyMeaning meaning = keyboard.Meaning(c.key);
        EXPECT_EQ(meaning.key, c.expectedKey);
        EXPECT_EQ(meaning.text, QString::fromUtf8(c.expectedText));
        EXPECT_EQ(meaning.modifiers, c.expectedModifiers);
    }
}

TEST(WaylandKeyboard, LettersAndArrowsRepeatWhileHeldModifiersDoNot) {
    const Keymap keymap("de");
    WaylandKeyboard keyboard;
    EXPECT_FALSE(keyboard.Repeats(KEY_DOWN)); // no keymap yet
    ASSERT_TRUE(keyboard.SetKeymapText(keymap.Text().c_str(), keymap.Text().size()));
    for (const std::uint32_t key : {KEY_S, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_BACKSPACE})
        EXPECT_TRUE(keyboard.Repeats(key)) << key;
    for (const std::uint32_t key : {KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_RIGHTALT, KEY_CAPSLOCK})
        EXPECT_FALSE(keyboard.Repeats(key)) << key;
}

TEST(WaylandKeyboard, ReadsTheKeymapFromTheCompositorsDescriptorAndClosesIt) {
    const Keymap keymap("de");
    // The compositor's keymap ends with a zero byte.
    const std::string& text = keymap.Text();
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    // c_str() supplies the zero byte, which is why size() + 1 bytes can be written and are
    // announced below.
    ASSERT_EQ(write(fd, text.c_str(), text.size() + 1), static_cast<ssize_t>(text.size() + 1));
    WaylandKeyboard keyboard;
    ASSERT_TRUE(keyboard.SetKeymap(fd, static_cast<std::uint32_t>(text.size() + 1)));
    // fcntl fails on a closed descriptor, so SetKeymap has taken it over and the test must not
    // close it.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(keyboard.Meaning(KEY_Y).key, Qt::Key_Z);
}

TEST(WaylandKeyboard, ReadsNoFurtherThanTheSizeTheCompositorGave) {
    // A keymap without its zero byte, the page after it unreadable: a read
    // past the end would crash.
    const Keymap keymap("de");
    const std::string& text = keymap.Text();
    const long page = sysconf(_SC_PAGESIZE);
    // Rounds the text up to whole pages and adds one to be locked. With 4096-byte pages a text of
    // 10000 bytes gets 3 + 1 pages and starts at byte 12288 - 10000 = 2288, so its last byte
    // touches the locked page.
    const std::size_t pages = (text.size() + static_cast<std::size_t>(page) - 1) / page + 1;
    auto* memory = static_cast<char*>(
        mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(memory, MAP_FAILED);
    char* end = memory + (pages - 1) * page;
    ASSERT_EQ(mprotect(end, page, PROT_NONE), 0);
    std::copy(text.begin(), text.end(), end - text.size());
    WaylandKeyboard keyboard;
    EXPECT_TRUE(keyboard.SetKeymapText(end - text.size(), text.size()));
    EXPECT_EQ(keyboard.Meaning(KEY_Y).key, Qt::Key_Z);
    munmap(memory, pages * page);
}

TEST(WaylandKeyboard, WithoutAReadableKeymapEveryKeyIsUnknown) {
    WaylandKeyboard keyboard;
    EXPECT_EQ(keyboard.Meaning(KEY_S).key, Qt::Key_unknown);

    const Keymap us("us");
    // A good keymap goes in first, to show that a broken one doesn't leave the old one in use.
    ASSERT_TRUE(keyboard.SetKeymapText(us.Text().c_str(), us.Text().size()));
    const std::string broken = "xkb_keymap { this is no keymap";
    EXPECT_FALSE(keyboard.SetKeymapText(broken.c_str(), broken.size()));
    EXPECT_EQ(keyboard.Meaning(KEY_S).key, Qt::Key_unknown);
    EXPECT_TRUE(keyboard.Meaning(KEY_S).text.isEmpty());

    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A size of 0 is refused, but the descriptor is closed all the same.
    EXPECT_FALSE(keyboard.SetKeymap(fd, 0));
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

} // namespace
} // namespace lumivane
