"""Clock windows stay where a person can see them: a window stored off every
screen comes onto one at start, and the window of a monitor that goes away
moves onto a remaining one and returns when the monitor comes back."""

import re
import unittest

from xharness import Clock, XServer, sized_by_tick, text_bounds, wait_until, window_config

TEXT = "'XXXX'"
COLOURS = {"clWhite": (255, 255, 255), "clRed": (255, 0, 0), "clBlue": (0, 0, 255),
           "clYellow": (255, 255, 0)}


def stored_position(config, letter):
    found = re.search(rf"\[Position_form{letter}\]\nLeft=(-?\d+)\nTop=(-?\d+)\n", config)
    return int(found.group(1)), int(found.group(2))


class OffScreenAtStart(unittest.TestCase):
    def test_windows_stored_off_the_screen_come_onto_it(self):
        x = XServer(width=1280, height=1024)
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#00ff00"])
        config = (window_config("A", Color="clWhite", Format=TEXT, Left=5000, Top=5000) +
                  # The same text where it surely shows whole.
                  window_config("B", Color="clRed", Format=TEXT, Left=100, Top=100) +
                  # Most of its text shows: it stays.
                  window_config("C", Color="clBlue", Format=TEXT, Left=-40, Top=700) +
                  window_config("D", Color="clYellow", Format=TEXT, Left=-5000, Top=300) +
                  window_config("E", Format=""))
        clock = Clock(x, config=config)
        self.addCleanup(clock.kill)
        a, b, c, d, _ = clock.windows
        self.assertEqual(x.geometry(c)[:2], (-40, 700))
        self.assertEqual(x.geometry(d)[:2], (0, 300))
        left, top, _, _ = x.geometry(a)
        self.assertGreaterEqual(min(left, top), 0)

        # After the first tick has grown the window, all of its text shows:
        # as much of it as of the same text in the middle of the screen.
        wait_until(lambda: sized_by_tick(x, a, COLOURS["clWhite"]) and
                   sized_by_tick(x, b, COLOURS["clRed"]))
        shot = x.screenshot()
        bounds = text_bounds(shot, x.geometry(a), COLOURS["clWhite"])
        reference = text_bounds(shot, x.geometry(b), COLOURS["clRed"])
        self.assertIsNotNone(bounds)
        self.assertLess(bounds[2], 1279)
        self.assertLess(bounds[3], 1023)
        self.assertEqual((bounds[2] - bounds[0], bounds[3] - bounds[1]),
                         (reference[2] - reference[0], reference[3] - reference[1]))

        # The settings file is only written when the program ends, and then
        # with the places the windows were moved to.
        self.assertEqual(clock.config(), config)
        self.assertEqual(clock.terminate(), 0)
        written = clock.config()
        self.assertEqual(stored_position(written, "A"), (left, top))
        self.assertEqual(stored_position(written, "C"), (-40, 700))
        self.assertEqual(stored_position(written, "D"), (0, 300))


class MonitorRemoved(unittest.TestCase):
    """Xvfb's one output is split into two monitors side by side with RandR;
    removing the right one is what Qt sees as a screen going away."""

    def test_the_window_of_a_removed_monitor_moves_to_the_remaining_one(self):
        x = XServer(width=2560, height=1024)
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#00ff00"])
        x.x(["xrandr", "--setmonitor", "left", "1280/340x1024/270+0+0", "screen"])
        x.x(["xrandr", "--setmonitor", "right", "1280/340x1024/270+1280+0", "none"])
        config = (window_config("A", Color="clWhite", Format=TEXT, Left=1500, Top=300) +
                  window_config("B", Color="clRed", Format=TEXT, Left=100, Top=100) +
                  "".join(window_config(letter, Format="") for letter in "CDE"))
        clock = Clock(x, config=config)
        self.addCleanup(clock.kill)
        a, b = clock.windows[:2]
        # Both monitors are there: nothing moves.
        self.assertEqual(x.geometry(a)[:2], (1500, 300))
        self.assertEqual(x.geometry(b)[:2], (100, 100))

        # The first tick has grown the windows to their lasting size.
        wait_until(lambda: sized_by_tick(x, a, COLOURS["clWhite"]))
        x.x(["xrandr", "--delmonitor", "right"])
        moved = wait_until(lambda: (lambda g: g if g[0] + g[2] <= 1280 else None)(x.geometry(a)),
                           timeout=10)
        left, top, width, _ = moved
        # The shortest way onto the remaining monitor: to its right edge, at
        # the same height.
        self.assertEqual((left, top), (1280 - width, 300))
        self.assertEqual(x.geometry(b)[:2], (100, 100))

        self.assertEqual(clock.config(), config)
        self.assertEqual(clock.terminate(), 0)
        written = clock.config()
        self.assertEqual(stored_position(written, "A"), (left, top))
        self.assertEqual(stored_position(written, "B"), (100, 100))


def stored_home(config, letter):
    section = config[config.index(f"[Position_form{letter}]"):]
    found = re.search(r"\nMonitor=(.*)\nMonitorLeft=(-?\d+)\nMonitorTop=(-?\d+)\n", section)
    return found and (found.group(1), int(found.group(2)), int(found.group(3)))


class MonitorReturns(unittest.TestCase):
    """Two RandR monitors side by side on Xvfb's one output, as a laptop's
    panel and a monitor it is docked to."""

    RIGHT = "1280/340x1024/270+1280+0"

    def setUp(self):
        self.x = XServer(width=2560, height=1024)
        self.addCleanup(self.x.close)
        self.x.x(["xsetroot", "-solid", "#00ff00"])
        self.x.x(["xrandr", "--setmonitor", "left", "1280/340x1024/270+0+0", "screen"])
        self.x.x(["xrandr", "--setmonitor", "right", self.RIGHT, "none"])

    def start(self, position_keys):
        config = (window_config("A", Color="clWhite", Format=TEXT) +
                  position_keys + "".join(window_config(letter, Format="") for letter in "BCDE"))
        clock = Clock(self.x, config=config)
        self.addCleanup(clock.kill)
        return clock, clock.windows[0]

    def test_a_window_returns_to_its_monitor_when_it_comes_back(self):
        clock, a = self.start("[Position_formA]\nLeft=1500\nTop=300\n")
        self.assertEqual(self.x.geometry(a)[:2], (1500, 300))
        wait_until(lambda: sized_by_tick(self.x, a, COLOURS["clWhite"]))
        self.x.x(["xrandr", "--delmonitor", "right"])
        wait_until(lambda: self.x.geometry(a)[0] + self.x.geometry(a)[2] <= 1280)
        self.x.x(["xrandr", "--setmonitor", "right", self.RIGHT, "none"])
        wait_until(lambda: self.x.geometry(a)[:2] == (1500, 300))

        self.assertEqual(clock.terminate(), 0)
        written = clock.config()
        self.assertEqual(stored_position(written, "A"), (1500, 300))
        self.assertEqual(stored_home(written, "A"), ("right", 220, 300))

    def test_at_start_a_window_stands_on_its_monitor_when_it_is_there(self):
        # Saved while the monitor was missing: Left and Top are the place
        # on the remaining monitor.
        clock, a = self.start("[Position_formA]\nLeft=900\nTop=300\nMonitor=right\n"
                              "MonitorLeft=220\nMonitorTop=310\n")
        self.assertEqual(self.x.geometry(a)[:2], (1500, 310))
        self.assertEqual(clock.terminate(), 0)
        self.assertEqual(stored_position(clock.config(), "A"), (1500, 310))


if __name__ == "__main__":
    unittest.main()
