"""The clock windows on a real X server, driven with real input."""

import re
import signal
import subprocess
import time
import unittest

from xharness import (Clock, LineCollector, XServer, pixel_changes, sized_by_tick,
                      space_beside_text, text_bounds, text_pixel, wait_until, window_config)

BACKGROUND = (0, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
WHITE_KEY = (205, 205, 205)  # the key colour of white text
RED = (255, 0, 0)


def background_pixel_between_letters(image, rect, text=None, background=BACKGROUND):
    """A background point with text on its left and right on the same row."""
    text_colour = text or WHITE
    x0, y0, w, h = rect
    for y in range(y0 + h // 4, y0 + 3 * h // 4):
        row = [image.pixel(x, y) for x in range(x0, x0 + w)]
        text = [i for i, c in enumerate(row) if c == text_colour]
        if len(text) < 2:
            continue
        for i in range(text[0], text[-1]):
            if all(c == background for c in row[max(0, i - 2): i + 3]):
                return x0 + i, y
    raise AssertionError("no gap between letters found")


def dominant_text_colour(image, rect):
    counts = image.colours_in(rect)
    counts.pop(BACKGROUND, None)
    return max(counts, key=counts.get)


ONLY_A = "".join(window_config(letter, Format="") for letter in "BCDE")


class FirstStartAndShutdown(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.x.x(["xsetroot", "-solid", "#00ff00"])

    def tearDown(self):
        self.x.close()

    def test_defaults_and_the_order_of_the_written_settings(self):
        clock = Clock(self.x)
        for window in clock.windows:
            x, y, w, h = self.x.geometry(window)
            self.assertEqual((x, y), (200, 200))
        # After the first tick the window has the text's size plus 100:
        # black text, with that much room beside and below it.
        a = clock.windows[0]
        wait_until(lambda: sized_by_tick(self.x, a, BLACK))
        beside, below = space_beside_text(self.x, a, BLACK)[0]
        self.assertGreaterEqual(beside, 100)
        self.assertGreaterEqual(below, 100)
        self.assertEqual(clock.terminate(), 0)
        text = clock.config()
        sections = re.findall(r"^\[(.*)\]$", text, re.M)
        expected = []
        for letter in "EDCBA":
            expected += [f"Options_form{letter}", f"Position_form{letter}"]
        self.assertEqual(sections, expected + ["Options"])
        self.assertIn("[Options_formA]\nColor=clBlack\nSize=72\nName=Tahoma\nFormat=HH:nn:ss\n"
                      "ChangingColors=0\n", text)
        self.assertIn("[Position_formA]\nLeft=200\nTop=200\n", text)
        self.assertIn("[Options]\nHotkey=0\nTray=1\nPopup=0", text)

    def test_every_ending_signal_writes_the_settings(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                config = window_config("C", Left=321, Top=123, Format="'C' ss", Size=20)
                clock = Clock(self.x, config=config + "[Foreign]\nKeep=me\n")
                self.assertEqual(self.x.geometry(clock.windows[2])[:2], (321, 123))
                self.assertEqual(clock.terminate(sig), 0)
                text = clock.config()
                self.assertIn("Format='C' ss\n", text)  # written back as read
                self.assertIn("[Foreign]\nKeep=me\n", text)
                self.assertIn("[Position_formC]\nLeft=321\nTop=123\n", text)
                self.assertIn("Size=20\n", text)


class ShapeAndInput(unittest.TestCase):
    """Only the text shows and takes the mouse; dragging moves a window."""

    def start(self, window_manager=False, extra=""):
        self.x = XServer(window_manager=window_manager)
        self.addCleanup(self.x.close)
        self.x.x(["xsetroot", "-solid", "#00ff00"])
        config = window_config("A", Color="clWhite", Format="HH:nn:ss") + ONLY_A + extra
        self.clock = Clock(self.x, config=config)
        self.addCleanup(self.clock.kill)
        self.a = self.clock.windows[0]
        return wait_until(lambda: sized_by_tick(self.x, self.a, WHITE))

    def test_only_the_text_shows(self):
        rect = self.start()
        shot = self.x.screenshot()
        colours = shot.colours_in(rect)
        self.assertNotIn(WHITE_KEY, colours, "the key colour must never show")
        self.assertIn(WHITE, colours)
        self.assertIn(BACKGROUND, colours)
        # The seconds go on: the next tick shows other pixels.
        pixel_changes(self.x, self.a, 1)

    def test_clicks_between_letters_reach_the_window_beneath(self):
        # A window of another program beneath the clock logs its clicks.
        self.x = XServer()
        self.addCleanup(self.x.close)
        beneath = subprocess.Popen(["stdbuf", "-oL", "xev", "-geometry", "900x600+0+0", "-event",
                                    "button"], env=self.x.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(beneath.kill)
        events = LineCollector(beneath.stdout)
        wait_until(lambda: self.x.x(["xdotool", "search", "--onlyvisible", "--name",
                                     "Event Tester"], check=False).strip())
        config = window_config("A", Color="clRed", Format="HH:nn:ss") + ONLY_A
        self.clock = Clock(self.x, config=config)
        self.addCleanup(self.clock.kill)
        rect = wait_until(lambda: sized_by_tick(self.x, self.clock.windows[0], RED))
        shot = self.x.screenshot()
        gap = background_pixel_between_letters(shot, rect, text=RED, background=WHITE)
        letter = text_pixel(shot, rect, RED)
        corner = (rect[0] + rect[2] - 3, rect[1] + rect[3] - 3)
        for point in (gap, letter, corner):
            self.x.x(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"])

        def presses():
            found = re.findall(r"ButtonPress event.*?\n.*?root:\((\d+),(\d+)\)", events.text())
            return [(int(x), int(y)) for x, y in found]
        # Events arrive in order: once the corner's press is there, a press
        # on the letter would have come before it.
        wait_until(lambda: corner in presses())
        self.assertEqual(presses(), [gap, corner])

    def check_drag(self, window_manager, button):
        x0, y0, w, h = self.start(window_manager)
        # Pressed while the first tick's new size was still passing between
        # the program and the window manager, the window now and then lost
        # the pointer halfway: the drag starts after a later tick.
        pixel_changes(self.x, self.a, 1)
        shot = self.x.screenshot()
        self.x.drag(self.a, text_pixel(shot, (x0, y0, w, h), WHITE), (150, 80), button)
        x1, y1, _, _ = self.x.geometry(self.a)
        self.assertAlmostEqual(x1, x0 + 150, delta=2)
        self.assertAlmostEqual(y1, y0 + 80, delta=2)
        self.assertEqual(self.clock.terminate(), 0)
        text = self.clock.config()
        left = int(re.search(r"\[Position_formA\]\nLeft=(-?\d+)\nTop=(-?\d+)", text).group(1))
        top = int(re.search(r"\[Position_formA\]\nLeft=(-?\d+)\nTop=(-?\d+)", text).group(2))
        self.assertEqual((left, top), (x1, y1))

    def test_drag_with_the_left_button_without_window_manager(self):
        self.check_drag(window_manager=False, button=1)

    def test_drag_with_the_right_button_without_window_manager(self):
        self.check_drag(window_manager=False, button=3)

    def test_drag_with_a_window_manager(self):
        self.check_drag(window_manager=True, button=1)

    def test_drag_with_the_right_button_with_a_window_manager(self):
        # A drag with any button moves the window; the window manager is
        # told to follow the button that was pressed.
        self.check_drag(window_manager=True, button=3)

    def test_clock_windows_stay_above_other_windows(self):
        rect = self.start(window_manager=True)
        # In colours of its own, so that white can only be the clock's text.
        other = subprocess.Popen(["xlogo", "-geometry", "900x600+0+0", "-bg", "#0000ff", "-fg",
                                  "#ffff00"], env=self.x.env)
        self.addCleanup(other.kill)
        # Wait until xlogo has drawn itself beside the clock window.
        beside = (rect[0] + rect[2] + 5, rect[1] + rect[3] // 2)
        wait_until(lambda: self.x.screenshot().pixel(*beside) != (0, 255, 0))
        shot = self.x.screenshot()
        self.assertIn(WHITE, shot.colours_in(rect))


class TextAndColour(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.x.x(["xsetroot", "-solid", "#00ff00"])

    def test_a_cycling_window_changes_colour_each_tick(self):
        config = window_config("A", ChangingColors=1, Color="clRed", Format="'XXXX'") + ONLY_A
        clock = Clock(self.x, config=config)
        self.addCleanup(clock.kill)
        a = clock.windows[0]
        seen = []

        def next_colour():
            colour = dominant_text_colour(self.x.screenshot(), self.x.geometry(a))
            if not seen or seen[-1] != colour:
                seen.append(colour)
            return len(seen) >= 4
        wait_until(next_colour, timeout=15)
        # The strip starts at white towards red: full red, less and less
        # green and blue, each colour a new one.
        self.assertEqual({red for red, _, _ in seen}, {255}, seen)
        greens = [green for _, green, _ in seen]
        self.assertEqual(greens, sorted(set(greens), reverse=True), seen)
        self.assertEqual(clock.terminate(), 0)
        self.assertRegex(clock.config(), r"\[Options_formA\][^[]*\nColor=clWhite\n")

    def test_a_window_grows_but_never_shrinks(self):
        # A counts down to a moment a day and 8 s ahead: its text loses the
        # day field ("01:00:00:01" becomes "23:59:59"). B counts up from a
        # moment a day less 8 s ago: its text gains the day field.
        def countdown(offset):
            moment = time.strftime("%d.%m.%Y-%H:%M:%S", time.localtime(time.time() + offset))
            return f"$countdown${moment}$$"
        config = (window_config("A", Format=countdown(86400 + 8)) +
                  window_config("B", Format=countdown(-86400 + 8), Top=500) +
                  "".join(window_config(letter, Format="") for letter in "CDE"))
        clock = Clock(self.x, config=config)
        self.addCleanup(clock.kill)
        a, b = clock.windows[:2]
        widths = {a: [], b: []}
        texts = {a: [], b: []}

        def watch():
            shot = self.x.screenshot()
            for window in (a, b):
                rect = self.x.geometry(window)
                widths[window].append(rect[2])
                bounds = text_bounds(shot, rect, BLACK)
                if bounds:
                    texts[window].append(bounds[2] - bounds[0])

        def day_field_moved():
            # The day field ("01:") is well over 50 pixels wide at 72 points.
            watch()
            return (texts[a] and texts[a][-1] < max(texts[a]) - 50 and
                    texts[b] and texts[b][-1] > min(texts[b]) + 50)
        wait_until(day_field_moved, timeout=30)
        # The tick after: the window that had the day field stays as wide.
        pixel_changes(self.x, a, 1)
        watch()
        self.assertEqual(widths[a], sorted(widths[a]), "A shrank")
        self.assertEqual(widths[b], sorted(widths[b]), "B shrank")
        # B ends as wide as A, with the day field, after starting narrower.
        self.assertEqual(widths[b][-1], widths[a][-1])
        self.assertLess(widths[b][0], widths[b][-1])
        self.assertEqual(clock.terminate(), 0)


class RedrawnWhenSeenAgain(unittest.TestCase):
    """The window puts its own pixels and the server keeps them; whatever
    hides the text and shows it again, all of it shows again, not only the
    digits that changed since."""

    def test_text_shows_again(self):
        x = XServer(window_manager=True)
        self.addCleanup(x.close)
        config = window_config("A", Format="'Hello World' HH:nn:ss", Color="clWhite",
                               Name="DejaVu Sans", Left=50, Top=50) + ONLY_A
        clock = Clock(x, config=config)
        self.addCleanup(clock.kill)
        a = clock.windows[0]

        def static_text():
            # "Hello" never changes: only a full redraw puts it back.
            left, top, _, height = x.geometry(a)
            return x.screenshot().colours_in((left, top, 300, height)).get(WHITE, 0)

        shown = wait_until(static_text)

        def restart_window_manager():
            x.wm.terminate()
            x.wm.wait()
            x.start_window_manager()

        def cover():
            other = subprocess.Popen(["xlogo", "-geometry", "900x400+0+0"], env=x.env,
                                     stderr=subprocess.DEVNULL)
            wait_until(lambda: static_text() > shown)
            other.terminate()
            other.wait()

        hides = {
            "unmapped and mapped": lambda: (x.x(["xdotool", "windowunmap", "--sync", str(a)]),
                                            x.x(["xdotool", "windowmap", "--sync", str(a)])),
            "another desktop": lambda: (x.x(["xdotool", "set_desktop", "1"]),
                                        wait_until(lambda: static_text() == 0),
                                        x.x(["xdotool", "set_desktop", "0"])),
            "window manager restarted": restart_window_manager,
            "covered": cover,
        }
        for name, hide in hides.items():
            with self.subTest(name):
                hide()
                wait_until(lambda: static_text() == shown)
                # A tick redraws only what changed, and leaves the rest.
                pixel_changes(x, a, 1)
                self.assertEqual(static_text(), shown)
        self.assertEqual(clock.terminate(), 0)


class HugeText(unittest.TestCase):
    """The largest size the options dialog accepts and formats as long as the
    settings file keeps: the windows still show and the program still ends
    on a signal, keeping the settings as they were written."""

    def test_largest_size_and_longest_formats(self):
        x = XServer(window_manager=True)
        self.addCleanup(x.close)
        fmt = ("HH:nn:ss " * 300)[:2047]
        config = "".join(window_config(letter, Format=fmt, Size=999, Color="clWhite",
                                       Left=50, Top=50 + 150 * i)
                         for i, letter in enumerate("ABCDE"))
        clock = Clock(x, config=config)
        self.addCleanup(clock.kill)
        # Digits a thousand points high cross this band of the screen.
        wait_until(lambda: WHITE in x.screenshot().colours_in((0, 500, 1280, 20)))
        self.assertEqual(clock.terminate(timeout=10), 0)
        text = clock.config()
        self.assertEqual(text.count("Size=999\n"), 5)
        self.assertEqual(text.count(f"Format={fmt}\n"), 5)


if __name__ == "__main__":
    unittest.main()
