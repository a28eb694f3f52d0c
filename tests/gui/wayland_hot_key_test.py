"""The hot key in a Wayland session that runs the clock through XWayland:
bound through Plasma's shortcut service where it runs, else through the
desktop portal's global shortcuts where the session bus offers them (here
stand-ins that speak their interfaces), the X11 grab otherwise, which the
program then says is limited to X11 windows.

Runs in a D-Bus session of its own (dbus-run-session)."""

import io
import os
import subprocess
import sys
import unittest

from control_test import HOT_KEY_CTRL_K, ONLY_A
from desktop import KeyGrabber, shown_count
from xharness import Clock, LineCollector, XServer, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
WAYLAND_SESSION = {"XDG_SESSION_TYPE": "wayland"}
LIMITED = "works only while an X11 window has the keyboard focus"


class FakeService:
    """fake_portal.py or fake_kglobalaccel.py, driven through its standard
    streams."""

    def __init__(self, script, *args):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, script), *args],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.output = LineCollector(self.process.stdout)
        wait_until(lambda: "ready" in self.lines())

    def lines(self):
        return self.output.text().splitlines()

    def press(self, trigger=""):
        self.process.stdin.write(f"press {trigger}\n")
        self.process.stdin.flush()

    def close(self):
        self.process.stdin.close()
        self.process.wait(5)


class WaylandSessionHotKey(unittest.TestCase):
    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)

    def fake(self, script, *args):
        service = FakeService(script, *args)
        self.addCleanup(service.close)
        return service

    def start(self, config=ONLY_A + HOT_KEY_CTRL_K):
        clock = Clock(self.x, config=config, extra_env=WAYLAND_SESSION)
        self.addCleanup(clock.kill)
        self.output = LineCollector(io.TextIOWrapper(clock.process.stdout, errors="replace"))
        self.windows = clock.windows
        return clock

    def toggle_with_x11_keys(self):
        """Ctrl+K from an X11 client hides the windows and shows them again."""
        for expected in (0, 5):
            self.x.x(["xdotool", "key", "ctrl+k"])
            wait_until(lambda: shown_count(self.x, self.windows) == expected)

    def test_the_portal_binds_the_hot_key_and_its_activation_toggles_the_windows(self):
        portal = self.fake("fake_portal.py")
        clock = self.start()
        wait_until(lambda: "bound CTRL+k" in portal.lines())
        for expected in (0, 5, 0, 5):
            portal.press("CTRL+k")
            wait_until(lambda: shown_count(self.x, self.windows) == expected)
        # The X11 grab is given back, or an X11 window's Ctrl+K would toggle
        # the windows a second time.
        grabber = KeyGrabber(self.x)
        self.addCleanup(grabber.close)
        self.assertEqual(grabber.answer, "grabbed")
        self.assertEqual(clock.terminate(), 0)
        self.assertNotIn(LIMITED, self.output.text())
        self.assertIn("Hotkey=16459\n", clock.config())

    def test_gnome48_binds_for_the_registered_program_and_answers_with_code_2(self):
        portal = self.fake("fake_portal.py", "--gnome48")
        clock = self.start()
        wait_until(lambda: "bound CTRL+k" in portal.lines())
        self.assertIn("registered org.kestrova.Lumivane", portal.lines())
        # Activated reaches only a session still open: the answer's code 2
        # was not taken for a refusal.
        for expected in (0, 5):
            portal.press("CTRL+k")
            wait_until(lambda: shown_count(self.x, self.windows) == expected)
        self.assertNotIn("closed", portal.lines())
        grabber = KeyGrabber(self.x)
        self.addCleanup(grabber.close)
        self.assertEqual(grabber.answer, "grabbed")
        self.assertEqual(clock.terminate(), 0)
        self.assertNotIn(LIMITED, self.output.text())

    def test_gnome48_refusing_a_program_without_desktop_entry_leaves_the_x11_grab(self):
        portal = self.fake("fake_portal.py", "--gnome48", "--installed=")
        clock = self.start()
        wait_until(lambda: LIMITED in self.output.text(), timeout=30)
        self.assertIn("discarded: no application id", portal.lines())
        self.toggle_with_x11_keys()
        self.assertEqual(clock.terminate(), 0)

    def test_ctrl_shift_and_a_function_key_as_triggers(self):
        portal = self.fake("fake_portal.py")
        self.start(ONLY_A + "[Options]\nHotkey=$6074\n")  # Ctrl+Shift+F5
        wait_until(lambda: "bound CTRL+SHIFT+F5" in portal.lines())
        portal.press("CTRL+SHIFT+F5")
        wait_until(lambda: shown_count(self.x, self.windows) == 0)

    def test_when_the_portal_binds_nothing_the_x11_grab_serves_and_says_its_limit(self):
        self.fake("fake_portal.py", "--decline")
        clock = self.start()
        wait_until(lambda: LIMITED in self.output.text(), timeout=30)
        self.toggle_with_x11_keys()
        self.assertEqual(clock.terminate(), 0)
        self.assertIn("Hotkey=16459\n", clock.config())

    def test_plasmas_shortcut_service_binds_the_hot_key_and_its_presses_toggle_the_windows(self):
        plasma = self.fake("fake_kglobalaccel.py")
        clock = self.start()
        wait_until(lambda: "bound 67108939" in plasma.lines())  # Qt::CTRL | Qt::Key_K
        for expected in (0, 5):
            plasma.press()
            wait_until(lambda: shown_count(self.x, self.windows) == expected)
        grabber = KeyGrabber(self.x)
        self.addCleanup(grabber.close)
        self.assertEqual(grabber.answer, "grabbed")
        self.assertEqual(clock.terminate(), 0)
        wait_until(lambda: "unregistered" in plasma.lines())
        self.assertNotIn(LIMITED, self.output.text())

    def test_a_combination_plasma_gives_to_another_program_is_reported(self):
        self.fake("fake_kglobalaccel.py", "--taken")
        clock = self.start()
        wait_until(lambda: "hot key Ctrl+K is held by another program" in self.output.text())
        self.assertEqual(clock.terminate(), 0)
        self.assertIn("Hotkey=16459\n", clock.config())

    def test_without_the_portal_the_x11_grab_serves_and_the_limit_is_said_once(self):
        clock = self.start()
        wait_until(lambda: LIMITED in self.output.text())
        self.toggle_with_x11_keys()
        self.assertEqual(clock.terminate(), 0)
        self.assertEqual(self.output.text().count(LIMITED), 1, self.output.text())


if __name__ == "__main__":
    unittest.main()
