"""The tray icon, the menu and the global hot key on a real X server, driven
with real input."""

import os
import time
import unittest

from desktop import (KeyGrabber, new_menu, press_in_menu, read_output_until, save_screenshot,
                     shown_count, start_tray, tray_icon_centre, visible_windows)
from xharness import Clock, XServer, shown_text_pixel, wait_until, window_config

RED = (255, 0, 0)
HOT_KEY_CTRL_K = "[Options]\nHotkey=16459\n"  # $404B
ONLY_A = window_config("A", Color="clRed", Left=100, Top=100) + "".join(
    window_config(letter, Format="") for letter in "BCDE")


def click(xserver, point, button):
    xserver.x(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)])


class TrayIcon(unittest.TestCase):
    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)
        start_tray(self.x, self)

    def test_the_icons_menu_opens_with_either_button_and_s_ends_the_program(self):
        clock = Clock(self.x, config=window_config("C", Left=321, Top=123) + HOT_KEY_CTRL_K)
        self.addCleanup(clock.kill)
        icon = wait_until(lambda: tray_icon_centre(self.x))
        for button in (1, 3):
            with self.subTest(button=button):
                before = visible_windows(self.x)
                click(self.x, icon, button)
                menu = new_menu(self.x, before)
                save_screenshot(self.x, f"tray-menu-{button}")
                if button == 1:
                    press_in_menu(self.x, menu, "Escape")
        press_in_menu(self.x, menu, "s")
        self.assertEqual(clock.process.wait(15), 0)
        text = clock.config()
        self.assertIn("[Options]\nHotkey=16459\nTray=1\nPopup=0\n", text)
        self.assertIn("[Position_formC]\nLeft=321\nTop=123\n", text)


class WithoutTrayHost(unittest.TestCase):
    def test_a_right_click_on_a_clock_window_opens_the_menu_even_with_popup_off(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)
        clock = Clock(self.x, config=ONLY_A + "[Options]\nPopup=0\nTray=1\n")
        self.addCleanup(clock.kill)
        rect = self.x.geometry(clock.windows[0])
        letter = wait_until(lambda: shown_text_pixel(self.x, rect, RED))
        before = visible_windows(self.x)
        click(self.x, letter, 3)
        menu = new_menu(self.x, before)
        save_screenshot(self.x, "window-menu")
        press_in_menu(self.x, menu, "s")
        self.assertEqual(clock.process.wait(15), 0)
        # The stored choice stays as it was.
        self.assertIn("[Options]\nPopup=0\nTray=1\nHotkey=0\n", clock.config())


class HotKey(unittest.TestCase):
    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)

    def start(self):
        clock = Clock(self.x, config=ONLY_A + HOT_KEY_CTRL_K)
        self.addCleanup(clock.kill)
        self.windows = clock.windows
        return clock

    def press(self, keys, expected):
        self.x.x(["xdotool", "key", keys])
        wait_until(lambda: shown_count(self.x, self.windows) == expected)

    def test_ctrl_k_hides_and_shows_all_five_windows_also_with_num_lock(self):
        self.start()
        for num_lock in (False, True):
            with self.subTest(num_lock=num_lock):
                if num_lock:
                    self.x.x(["xdotool", "key", "Num_Lock"])
                    self.addCleanup(self.x.x, ["xdotool", "key", "Num_Lock"])
                self.press("ctrl+k", 0)
                self.press("ctrl+k", 5)

    def test_a_held_ctrl_k_toggles_once(self):
        self.start()
        self.x.x(["xdotool", "keydown", "ctrl+k"])
        try:
            wait_until(lambda: shown_count(self.x, self.windows) == 0)
            # The server repeats the key 25 times a second after 660 ms.
            seen = set()
            deadline = time.monotonic() + 1.5
            while time.monotonic() < deadline:
                seen.add(shown_count(self.x, self.windows))
        finally:
            self.x.x(["xdotool", "keyup", "ctrl+k"])
        self.assertEqual(seen, {0})
        self.press("ctrl+k", 5)

    def test_a_combination_held_by_another_program_is_reported_and_nothing_is_grabbed(self):
        other = KeyGrabber(self.x, variants=("0",))  # Ctrl+K without lock keys only
        self.addCleanup(other.close)
        self.assertEqual(other.answer, "grabbed")
        clock = self.start()
        read_output_until(clock.process, r"hot key Ctrl\+K is held by another program")
        other.close()
        # The variants with the lock keys that the clock did get were given back.
        after = KeyGrabber(self.x)
        self.addCleanup(after.close)
        self.assertEqual(after.answer, "grabbed")


class NoDisplay:
    """Stands in for an X server where there is none."""

    def __init__(self):
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env["QT_QPA_PLATFORM"] = "offscreen"


class HeadlessClock(Clock):
    def _clock_windows(self):
        return True


class WithoutX11(unittest.TestCase):
    def test_runs_without_a_hot_key_and_says_so_once(self):
        clock = HeadlessClock(NoDisplay(), config=HOT_KEY_CTRL_K)
        self.addCleanup(clock.kill)
        text = read_output_until(clock.process, "no global hot keys")
        self.assertEqual(clock.terminate(), 0)
        text += clock.process.stdout.read().decode(errors="replace")
        self.assertEqual(text.count("no global hot keys"), 1, text)
        self.assertIn("Hotkey=16459\n", clock.config())


if __name__ == "__main__":
    unittest.main()
