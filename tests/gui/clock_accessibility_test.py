"""The clock windows as a screen reader reads them through the accessibility
bus (AT-SPI): one label per window, named after its letter, whose text is
what the window shows and follows its changes; windows that the hot key hid
are not showing. Runs in a D-Bus session of its own (dbus-run-session) with
the system's Python, which has pyatspi."""

import re
import unittest

import dialog_test
from control_test import HOT_KEY_CTRL_K
from desktop import save_screenshot, shown_count
from xharness import Clock, XServer, wait_until, window_config

setUpModule = dialog_test.setUpModule
tearDownModule = dialog_test.tearDownModule

# The settings file strips one pair of quotes from a value.
SHOWN = {"A": ("''Eins''$line_break$''Zwei''", "Eins\nZwei"), "C": ("''Drei''", "Drei"),
         "D": ("''Vier''", "Vier"), "E": ("''Fünf''", "Fünf")}
CONFIG = (HOT_KEY_CTRL_K + window_config("B", Format="nn:ss", Color="clWhite", Left=400, Top=20) +
          "".join(window_config(letter, Format=fmt, Color="clWhite", Left=20, Top=20 + 200 * i)
                  for i, (letter, (fmt, _)) in enumerate(SHOWN.items())))


def text_of(label):
    return label.queryText().getText(0, -1)


class ClockWindowsRead(unittest.TestCase):
    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)
        self.clock = Clock(self.x, config=CONFIG, extra_env={
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_ALL": "C.UTF-8"})
        self.addCleanup(self.clock.kill)
        self.app = wait_until(dialog_test.application)

    def labels(self):
        found = {label.name: label for label in dialog_test.children(self.app, "label")
                 if label.name.startswith("Uhrfenster ")}
        return found if len(found) == 5 else None

    def test_each_window_reads_what_it_shows_and_follows_its_changes(self):
        labels = wait_until(self.labels)
        self.assertEqual(sorted(labels), [f"Uhrfenster {letter}" for letter in "ABCDE"])
        for letter, (_, shown) in SHOWN.items():
            wait_until(lambda: text_of(labels[f"Uhrfenster {letter}"]) == shown)
        save_screenshot(self.x, "clock-windows-read")

        minutes_seconds = labels["Uhrfenster B"]
        first = text_of(minutes_seconds)
        self.assertRegex(first, r"^\d\d:\d\d$")
        later = wait_until(lambda: (lambda t: t if t != first else None)(text_of(minutes_seconds)))
        self.assertRegex(later, r"^\d\d:\d\d$")

        showing = dialog_test.pyatspi.STATE_SHOWING
        self.assertTrue(all(dialog_test.has_state(label, showing) for label in labels.values()))
        for shown, expected in ((0, False), (5, True)):
            self.x.x(["xdotool", "key", "ctrl+k"])
            wait_until(lambda: shown_count(self.x, self.clock.windows) == shown)
            wait_until(lambda: all(dialog_test.has_state(label, showing) == expected
                                   for label in labels.values()))


if __name__ == "__main__":
    unittest.main()
