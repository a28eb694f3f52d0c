"""The alarm dialog and the About window, driven by name through the
accessibility bus (AT-SPI) as a screen reader would. Runs in a D-Bus session
of its own (dbus-run-session) with the system's Python, which has pyatspi."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from gi.repository import GLib

from desktop import new_menu, press_in_menu, save_screenshot, visible_windows
from xharness import (TITLE, Clock, XServer, shown_text_pixel, shows_time_of, wait_until,
                      window_config)

RED = (255, 0, 0)
# Only window B shows text, in red; every window carries the menu since there
# is no tray host.
ONLY_B = window_config("B", Color="clRed", Left=100, Top=100) + "".join(
    window_config(letter, Format="") for letter in "ACDE")


# One accessibility bus for all tests: pyatspi keeps its connection to the
# first one it meets, so it is imported once the bus is there.
accessibility_bus = None
pyatspi = None


def bus_name_owned(name):
    out = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
        capture_output=True, text=True).stdout
    return "boolean true" in out


def setUpModule():
    global accessibility_bus, pyatspi
    # The bus's socket goes into a runtime folder of this test's own, so that
    # tests running side by side do not meet on one socket.
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="lumivane-runtime-")
    accessibility_bus = subprocess.Popen(
        ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: bus_name_owned("org.a11y.Bus"))
    import pyatspi as module
    pyatspi = module


def tearDownModule():
    accessibility_bus.terminate()
    accessibility_bus.wait(5)
    shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)


def application():
    for app in live_children(pyatspi.Registry.getDesktop(0)):
        if asked(lambda: app.name) == TITLE:
            return app
    return None


def has_role(accessible, role):
    """Compares the role itself, not its printed name: the accessibility
    library renamed "push button" to "button" in version 2.53."""
    return accessible.getRole() == getattr(pyatspi, "ROLE_" + role.upper().replace(" ", "_"))


def asked(question):
    """The program's answer, or None for an object that is gone: a window
    closing while a walk goes on takes its objects off the bus, and asking
    one of them then fails ("No such object path"), as it would for a screen
    reader. What a test waits for is asked again by `wait_until`."""
    try:
        return question()
    except GLib.GError:
        return None


def live_children(accessible):
    for index in range(asked(lambda: accessible.childCount) or 0):
        child = asked(lambda: accessible.getChildAtIndex(index))
        if child is not None:
            yield child


def descendants(accessible):
    """Depth first, skipping the objects that went away during the walk."""
    for child in live_children(accessible):
        yield child
        yield from descendants(child)


def matches(accessible, role=None, name=None):
    return asked(lambda: (role is None or has_role(accessible, role)) and
                 (name is None or accessible.name == name)) or False


def children(accessible, role=None, name=None):
    return [child for child in descendants(accessible) if matches(child, role, name)]


def one(accessible, role, name=None):
    matches = children(accessible, role, name)
    return matches[0] if len(matches) == 1 else None


def do_action(accessible, action_name):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index(action_name))


def has_state(accessible, state):
    return accessible.getState().contains(state)


class AccessibleClock(unittest.TestCase):
    config = ONLY_B
    menu_window = 1  # the window whose menu the test opens, showing red text
    extra_env = {}

    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)
        self.clock = Clock(self.x, config=self.config, extra_env={
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_ALL": "C.UTF-8", **self.extra_env})
        self.addCleanup(self.clock.kill)
        self.app = wait_until(application)
        rect = self.x.geometry(self.clock.windows[self.menu_window])
        self.letter = wait_until(lambda: shown_text_pixel(self.x, rect, RED))

    def choose_from_window_menu(self, mnemonic):
        before = visible_windows(self.x)
        self.x.x(["xdotool", "mousemove", str(self.letter[0]), str(self.letter[1]), "click", "3"])
        press_in_menu(self.x, new_menu(self.x, before), mnemonic)

    def focus(self, accessible):
        """Gives the control the focus and waits until its window also has
        the X input focus: the program may already count a new window as
        active while the window manager's focus change is still on its way,
        and keys typed in between go astray."""
        accessible.queryComponent().grabFocus()
        wait_until(lambda: has_state(accessible, pyatspi.STATE_FOCUSED))
        window = accessible
        while window.parent is not None and not has_role(window.parent, "application"):
            window = window.parent
        wait_until(lambda: self.x.x(["xdotool", "getwindowfocus", "getwindowname"],
                                    check=False).strip() == window.name)


class AlarmDialog(AccessibleClock):
    def test_a_message_alarm_set_just_past_shows_its_time(self):
        # A moment two seconds ago must still be today.
        while time.localtime().tm_hour == 0 and time.localtime().tm_min == 0:
            time.sleep(1)
        self.choose_from_window_menu("w")
        dialog = wait_until(lambda: one(self.app, "dialog", "Weck-Funktion"))

        moment = time.strftime("%H:%M:%S", time.localtime(time.time() - 2))
        picker = one(dialog, "spin button", "Uhrzeit einstellen:")
        self.focus(picker)
        self.x.x(["xdotool", "type", "--delay", "50", moment.replace(":", "")])

        armed = one(dialog, "check box", "Weck-Funktion aktivieren")
        self.focus(armed)
        self.x.x(["xdotool", "key", "Tab", "M"])  # the action list follows the check box
        action = one(dialog, "combo box")
        wait_until(lambda: action.name == "Meldung ausgeben")
        if not has_state(armed, pyatspi.STATE_CHECKED):
            do_action(armed, "Toggle")
        wait_until(lambda: has_state(armed, pyatspi.STATE_CHECKED))
        save_screenshot(self.x, "alarm-dialog")
        do_action(one(dialog, "push button", "OK"), "Press")

        box = wait_until(lambda: one(self.app, "alert", "Informationen"))
        texts = [label.name for label in children(box, "label")]
        self.assertEqual(texts, [f"Die Weckzeit '{moment}' wurde erreicht"])
        save_screenshot(self.x, "alarm-message")
        do_action(one(box, "push button", "OK"), "Press")
        wait_until(lambda: one(self.app, "alert", "Informationen") is None)


class AboutWindow(AccessibleClock):
    def test_asked_twice_it_is_one_window(self):
        for _ in range(2):
            self.choose_from_window_menu("a")
            about = wait_until(lambda: children(self.app, "frame", "About"))
            self.assertEqual(len(about), 1)
        save_screenshot(self.x, "about")
        out = self.x.x(["xdotool", "search", "--onlyvisible", "--name", "^About$"], check=False)
        self.assertEqual(len(out.split()), 1)
        labels = [label for label in children(about[0], "label") if label.name.startswith(TITLE)]
        self.assertEqual(len(labels), 1)
        lines = labels[0].name.split("\n")
        self.assertEqual(lines[:4], [TITLE, "", "Kestrova", ""])
        self.assertRegex(lines[4], r"^Version \d+\.\d+")
        # The text takes neither the focus nor a selection.
        self.assertFalse(has_state(labels[0], pyatspi.STATE_FOCUSABLE))
        self.assertFalse(has_state(labels[0], pyatspi.STATE_SELECTABLE_TEXT))


def find(root, role, name=None, showing=False):
    """The first descendant with this role (and name); the walk stops there,
    since the options dialog's lists are too long for `children`."""
    for node in descendants(root):
        if matches(node, role, name) and (
                not showing or asked(lambda: has_state(node, pyatspi.STATE_SHOWING))):
            return node
    return None


def top_level(app, role, name=None, label=None):
    """The program's window with this role and name (or showing a label)."""
    for window in live_children(app):
        if matches(window, role, name) and (label is None or find(window, "label", label)):
            return window
    return None


def red_pixels(image, rect):
    return image.colours_in(rect).get(RED, 0)


class OptionsDialog(AccessibleClock):
    # Windows B and D show red text, D's menu opens the dialog. The settings
    # file strips one pair of quotes from a value.
    config = (window_config("B", Color="clRed", Format="''B''", Size=30, Name="DejaVu Sans",
                            Left=20, Top=20) +
              window_config("D", Color="clRed", Format="nn:ss", Left=20, Top=780) +
              "".join(window_config(letter, Format="") for letter in "ACE"))
    menu_window = 3

    def format_field(self, dialog):
        return wait_until(lambda: find(dialog, "text", "Format:", showing=True))

    def test_edited_live_from_a_window_menu(self):
        self.choose_from_window_menu("o")
        dialog = wait_until(lambda: top_level(self.app, "frame", "Optionen"))
        tabs = find(dialog, "page tab list")
        names = [tab.name for tab in tabs if has_role(tab, "page tab")]
        self.assertEqual(names, ["Fenster A", "Fenster B", "Fenster C", "Fenster D", "Fenster E"])
        # Only the active tab's controls are showing: window D's.
        self.assertEqual(self.format_field(dialog).queryText().getText(0, -1), "nn:ss")
        save_screenshot(self.x, "options-dialog")

        # Another tab's format: that window shows the new text on screen.
        window_b = self.clock.windows[1]
        before = self.x.geometry(window_b)
        red_before = wait_until(lambda: red_pixels(self.x.screenshot(), before))
        do_action(tabs[1], "Press")
        field = wait_until(lambda: self.format_field(dialog) if self.format_field(
            dialog).queryText().getText(0, -1) == "'B'" else None)
        field.queryEditableText().setTextContents("'BBBBBB'")

        def grown():
            now = self.x.geometry(window_b)
            return now[2] > before[2] and red_pixels(self.x.screenshot(), now) > 4 * red_before
        wait_until(grown)

        # The hot key editor with real keys: Shift held still names the key
        # itself, and combinations with Alt become Ctrl with the key.
        editor = find(dialog, "text", "Short-Cut zum Ein-/Ausblenden:")
        self.assertEqual(editor.queryText().getText(0, -1), "Keine")
        self.focus(editor)
        for keys, text in (("ctrl+shift+1", "Strg+Umschalt+1"), ("ctrl+F5", "Strg+F5"),
                           ("ctrl+alt+k", "Strg+K"), ("ctrl+shift+minus", "Strg+Umschalt+-")):
            self.x.x(["xdotool", "key", keys])
            wait_until(lambda: editor.queryText().getText(0, -1) == text)

        # The autostart entry: a valid desktop file and the information.
        do_action(find(dialog, "push button", "Zum Autostart hinzufügen..."), "Press")
        message = "Autostart-Eintrag wurde angelegt"
        box = wait_until(lambda: top_level(self.app, "alert", label=message))
        entry = os.path.join(self.clock.folder, "xdg", "autostart", "kestrova_lumivane.desktop")
        subprocess.run(["desktop-file-validate", entry], check=True)
        with open(entry, encoding="utf-8") as f:
            self.assertIn(f"Exec={self.clock.binary}\n", f.read())
        save_screenshot(self.x, "options-autostart")
        do_action(find(box, "push button", "OK"), "Press")
        wait_until(lambda: top_level(self.app, "alert", label=message) is None)


class OptionsTimeZone(AccessibleClock):
    # Window B shows hours and minutes in red on white; the process's zone is
    # UTC, so Kathmandu's time differs in hours and minutes.
    config = (window_config("B", Color="clRed", Format="HH:nn", Size=56, Name="DejaVu Sans",
                            Left=20, Top=20) +
              "".join(window_config(letter, Format="") for letter in "ACDE"))
    extra_env = {"TZ": "UTC"}

    def test_a_zone_entered_shows_at_once(self):
        self.x.x(["xsetroot", "-solid", "#ffffff"])
        window = self.clock.windows[1]
        wait_until(lambda: shows_time_of(self.x, window, "UTC"), interval=0.2)
        self.choose_from_window_menu("o")
        dialog = wait_until(lambda: top_level(self.app, "frame", "Optionen"))
        field = wait_until(lambda: find(dialog, "text", "Zeitzone:", showing=True))
        self.assertEqual(field.queryText().getText(0, -1), "")

        field.queryEditableText().setTextContents("Asia/Kathmandu")
        wait_until(lambda: shows_time_of(self.x, window, "Asia/Kathmandu"), interval=0.2)
        save_screenshot(self.x, "options-time-zone")

        # An unknown name is marked and leaves the window in its zone.
        note = "Unbekannte Zeitzone: das Fenster behält seine Zeitzone"
        self.assertIsNone(find(dialog, "label", note, showing=True))
        field.queryEditableText().setTextContents("Asia/Atlantis")
        wait_until(lambda: find(dialog, "label", note, showing=True))
        wait_until(lambda: shows_time_of(self.x, window, "Asia/Kathmandu"), interval=0.2)

        # Completion offers the database's names for a part of one: the
        # first one offered for "Lord_H", taken with the keys.
        field.queryEditableText().setTextContents("")
        self.focus(field)
        self.x.x(["xdotool", "type", "--delay", "50", "Lord_H"])
        wait_until(lambda: field.queryText().getText(0, -1) == "Lord_H")
        self.x.x(["xdotool", "key", "Down", "Return"])
        wait_until(lambda: field.queryText().getText(0, -1) == "Australia/Lord_Howe")
        wait_until(lambda: shows_time_of(self.x, window, "Australia/Lord_Howe"), interval=0.2)
        self.assertEqual(self.clock.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
