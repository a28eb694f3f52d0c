"""The clock windows as layer surfaces on a headless sway: at their stored
places above an ordinary window, clicks between the letters reaching that
window, a drag that moves a window and is saved, the keyboard focus never
taken, and the popup menu at the pointer."""

import os
import shutil
import signal
import unittest

import swaysession
from waylandclient import TestWindow, VirtualKeyboard, VirtualPointer
from xharness import Clock, text_pixel, wait_until, window_config

# Each window in a colour of its own, with a text that does not change
# (the settings file strips one pair of quotes from a value).
WINDOWS = {
    "A": dict(Color="clRed", Left=100, Top=100, Size=48, Format="''HOHO''"),
    "B": dict(Color="clLime", Left=700, Top=120, Size=28, Format="''Lumivane''"),
    "C": dict(Color="clBlue", Left=120, Top=420, Size=28, Format="''Uhr''"),
    "D": dict(Color="clYellow", Left=760, Top=430, Size=28, Format="''Wecker''"),
    # Stored off every output: it comes onto the nearest one.
    "E": dict(Color="clFuchsia", Left=4000, Top=300, Size=28, Format="''Fern''"),
}
COLOURS = {"clRed": (255, 0, 0), "clLime": (0, 255, 0), "clBlue": (0, 0, 255),
           "clYellow": (255, 255, 0), "clFuchsia": (255, 0, 255)}
TEST_WINDOW = "lumivane-test-window"


def pixel_boxes(image, classify):
    """One pass over the screen: for each class that `classify` gives a
    pixel's bytes (None for no class), the bounding box (x, y, w, h) of its
    pixels and how many there are."""
    found = {}
    width = image.width
    for y in range(image.height):
        row = image.pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            key = classify(row[x * 3:x * 3 + 3])
            if key is None:
                continue
            box = found.get(key)
            if box is None:
                found[key] = [x, y, x, y, 1]
            else:
                box[0], box[2], box[3], box[4] = min(box[0], x), max(box[2], x), y, box[4] + 1
    return {key: ((x0, y0, x1 - x0 + 1, y1 - y0 + 1), count)
            for key, (x0, y0, x1, y1, count) in found.items()}


def ink_box(image, colour):
    """The bounding box (x, y, w, h) of the pixels of that colour, or None."""
    found = pixel_boxes(image, {bytes(colour): True}.get)
    return found[True][0] if found else None


def menu_box(image):
    """The bounding box of the menu: the light pixels, of which no clock
    window and no background has many."""
    found = pixel_boxes(image, lambda pixel: True if min(pixel) >= 230 else None)
    # The pointer's arrow alone is no menu.
    if not found or found[True][1] < 2000:
        return None
    return found[True][0]


def highlighted_row(image, box):
    """The top of the menu entry shown as chosen (the style's blue), seen
    in a column near the menu's right edge, or None."""
    x, y, w, h = box
    column = x + w - 6
    for row in range(y + 2, y + h - 2):
        r, g, b = image.pixel(column, row)
        if b > r + 60:
            return row
    return None


def boxes(image):
    letters = {bytes(COLOURS[keys["Color"]]): letter for letter, keys in WINDOWS.items()}
    found = pixel_boxes(image, letters.get)
    return {letter: found[letter][0] if letter in found else None for letter in WINDOWS}


class SwayClock:
    """A headless sway with a test window, a virtual pointer and the clock."""
    XWAYLAND = False

    def setUp(self):
        self.session = swaysession.SwaySession(xwayland=self.XWAYLAND)
        self.addCleanup(self.session.close)
        self.connection = self.session.connect()
        self.addCleanup(self.connection.close)
        # The pointer first: a window may only ask for the pointer of a seat
        # that has one.
        self.pointer = VirtualPointer(self.connection, swaysession.WIDTH, swaysession.HEIGHT)
        self.window = TestWindow(self.connection, TEST_WINDOW)
        wait_until(lambda: self.session.focused_app() == TEST_WINDOW)
        config = "".join(window_config(letter, **keys) for letter, keys in WINDOWS.items())
        self.clock = Clock(self.session, config=config + "[Options]\nTray=0\nPopup=0\n",
                           wait_for_windows=False)
        self.addCleanup(self.clock.kill)

    def open_menu(self, at):
        """Right-clicks at that point of a text and waits for the menu."""
        self.pointer.move(*at)
        self.pointer.click(*at, name="right")
        return wait_until(lambda: menu_box(self.session.screenshot()), timeout=15, interval=0.3)

    def shown_boxes(self):
        def all_shown():
            found = boxes(self.session.screenshot())
            return found if all(found.values()) else None
        return wait_until(all_shown, timeout=30, interval=0.3)


@unittest.skipUnless(swaysession.available(), "sway and grim are needed")
class LayerSurfaces(SwayClock, unittest.TestCase):
    def drag_a(self, a_box, stroke):
        """Drags window A by 200, 150 from a pixel of its text and waits
        until its text stands there."""
        red = COLOURS["clRed"]
        self.pointer.move(*stroke)
        self.pointer.button("left", True)
        for step in range(1, 11):
            self.pointer.move(stroke[0] + 20 * step, stroke[1] + 15 * step)
        self.pointer.button("left", False)
        target = (a_box[0] + 200, a_box[1] + 150)
        wait_until(lambda: (ink_box(self.session.screenshot(), red) or ())[:2] == target,
                   timeout=15, interval=0.3)

    def test_places_clicks_drag_and_focus(self):
        # Every window stands where it was stored, its text a few pixels in
        # from its corner; E, stored off the output, came onto it.
        found = self.shown_boxes()
        for letter in "ABCD":
            x, y, _, _ = found[letter]
            keys = WINDOWS[letter]
            self.assertTrue(0 <= x - keys["Left"] <= 12 and 0 <= y - keys["Top"] <= 30,
                            f"{letter} at {found[letter]}")
        x, y, w, h = found["E"]
        self.assertTrue(0 <= x and x + w <= swaysession.WIDTH, found["E"])
        self.assertLess(x, 4000 - 2000)

        # Between the letters (inside the first O, where no red lies), the
        # click reaches the window beneath; on a letter it does not.
        image = self.session.screenshot()
        a_box = found["A"]
        red = COLOURS["clRed"]
        hole = next((px, py) for py in range(a_box[1] + a_box[3] // 3, a_box[1] + a_box[3])
                    for px in range(a_box[0] + 4, a_box[0] + a_box[2] // 4)
                    if image.pixel(px, py) != red
                    and image.pixel(px - 6, py) == red and image.pixel(px + 6, py) != red)
        # The pointer enters the output before the first click counts.
        self.pointer.move(*hole)
        self.pointer.click(*hole)
        wait_until(lambda: self.window.pump() or self.window.presses, timeout=10)
        self.assertEqual(self.window.presses, 1)
        stroke = text_pixel(image, a_box, red)
        self.pointer.click(*stroke)
        self.window.pump()
        self.assertEqual(self.window.presses, 1, "a click on a letter went through")
        # The click on the text took no keyboard focus.
        self.assertEqual(self.session.focused_app(), TEST_WINDOW)

        # A drag by the text moves the window, step by step with the pointer.
        self.drag_a(a_box, stroke)
        self.assertEqual(self.session.focused_app(), TEST_WINDOW)

        # The new place is what the program saves when it ends.
        self.assertEqual(self.clock.terminate(signal.SIGTERM), 0)
        config = self.clock.config()
        self.assertIn("[Position_formA]\nLeft=300\nTop=250\n", config)

    def test_a_dragged_place_is_saved_when_the_compositor_goes_away(self):
        a_box = self.shown_boxes()["A"]
        stroke = text_pixel(self.session.screenshot(), a_box, COLOURS["clRed"])
        self.pointer.move(*stroke)
        self.drag_a(a_box, stroke)
        self.session.process.kill()
        self.clock.process.wait(15)
        self.assertIn("[Position_formA]\nLeft=300\nTop=250\n", self.clock.config())

    def test_windows_come_onto_an_output_made_smaller(self):
        before = self.shown_boxes()
        self.session.swaymsg("output", "HEADLESS-1", "resolution", "640x400")
        wait_until(lambda: self.session.outputs()[0]["rect"]["width"] == 640)
        # Every text shows whole on the smaller output: none is missing and
        # none is cut at its right or bottom edge. A, on it already, stays.
        def all_whole():
            found = boxes(self.session.screenshot())
            return found if all(box and box[0] + box[2] < 640 and box[1] + box[3] < 400
                                for box in found.values()) else None
        after = wait_until(all_whole, timeout=15, interval=0.3)
        self.assertEqual(after["A"][:2], before["A"][:2])

    def wait_for_menu_closed(self):
        wait_until(lambda: menu_box(self.session.screenshot()) is None, timeout=15, interval=0.3)

    def test_menu_at_the_pointer(self):
        keyboard = VirtualKeyboard(self.connection)
        a_box = self.shown_boxes()["A"]
        stroke = text_pixel(self.session.screenshot(), a_box, COLOURS["clRed"])

        # The menu opens with its corner at the pointer, as a popup of the
        # text, not as a window of its own.
        x, y, w, h = self.open_menu(stroke)
        self.assertTrue(abs(x - stroke[0]) <= 2 and abs(y - stroke[1]) <= 2, (x, y, stroke))
        self.assertEqual(self.session.window_apps(), [TEST_WINDOW])
        # Its keys: Escape closes it, and the keyboard goes back to where
        # it was.
        keyboard.press("Escape")
        self.wait_for_menu_closed()
        wait_until(lambda: self.session.focused_app() == TEST_WINDOW, timeout=10)

        # A click elsewhere closes it.
        self.open_menu(stroke)
        self.pointer.click(640, 700)
        self.wait_for_menu_closed()

        # The pointer picks its last entry, "Schließen", in several moves
        # as a hand would: the program ends and saves.
        x, y, w, h = self.open_menu(stroke)
        target = (x + w // 2, y + h - 8)
        for step in range(1, 9):
            self.pointer.move(stroke[0] + (target[0] - stroke[0]) * step // 8,
                              stroke[1] + (target[1] - stroke[1]) * step // 8)
        self.pointer.click(*target)
        self.assertEqual(self.clock.process.wait(15), 0)
        self.assertIn("[Position_formA]\nLeft=100\nTop=100\n", self.clock.config())

    def test_a_held_arrow_key_walks_down_the_menu(self):
        keyboard = VirtualKeyboard(self.connection)
        a_box = self.shown_boxes()["A"]
        stroke = text_pixel(self.session.screenshot(), a_box, COLOURS["clRed"])
        x, y, w, h = self.open_menu(stroke)
        # One press, held: the highlight stands on more than one entry in
        # turn, which only the program's own key repeat does.
        keyboard.hold("Down")
        rows = set()

        def walked():
            row = highlighted_row(self.session.screenshot(), (x, y, w, h))
            if row is not None:
                rows.add(row)
            return len(rows) >= 2
        try:
            wait_until(walked, timeout=15, interval=0.2)
        finally:
            keyboard.release("Down")
        keyboard.press("Escape")
        self.wait_for_menu_closed()

    def test_menu_entry_by_its_letter(self):
        keyboard = VirtualKeyboard(self.connection)
        a_box = self.shown_boxes()["A"]
        stroke = text_pixel(self.session.screenshot(), a_box, COLOURS["clRed"])
        self.open_menu(stroke)
        keyboard.press("s")  # "&Schließen"
        self.assertEqual(self.clock.process.wait(15), 0)


@unittest.skipUnless(swaysession.available() and shutil.which("Xwayland") and shutil.which("xhost"),
                     "sway, grim, Xwayland and xhost are needed")
class LayerSurfacesBesideXWayland(SwayClock, unittest.TestCase):
    """Qt on XWayland, the clock windows layer surfaces all the same."""
    XWAYLAND = True

    def test_menu_at_the_pointer_above_the_text(self):
        keyboard = VirtualKeyboard(self.connection)
        a_box = self.shown_boxes()["A"]
        stroke = text_pixel(self.session.screenshot(), a_box, COLOURS["clRed"])
        x, y, w, h = self.open_menu(stroke)
        self.assertTrue(abs(x - stroke[0]) <= 2 and abs(y - stroke[1]) <= 2, (x, y, stroke))
        # Above the overlay text it opened on: none of the text shows
        # through the menu.
        image = self.session.screenshot()
        self.assertFalse(any(image.pixel(px, py) == COLOURS["clRed"]
                             for py in range(y + 2, y + h - 2) for px in range(x + 2, x + w - 2)))
        self.assertEqual(self.session.window_apps(), [TEST_WINDOW])
        keyboard.press("s")  # "&Schließen"
        self.assertEqual(self.clock.process.wait(15), 0)


    def test_windows_remember_their_output_by_the_compositors_name(self):
        # The XWayland of Debian 12 names its monitors XWAYLAND0, XWAYLAND1,
        # ... in the order it learns of them, a new name each time one comes
        # back; the compositor's names stay.
        self.clock.kill()
        self.session.swaymsg("create_output")
        self.session.swaymsg("output", "HEADLESS-1", "position", "0", "0")
        self.session.swaymsg("output", "HEADLESS-2", "resolution",
                             f"{swaysession.WIDTH}x{swaysession.HEIGHT}",
                             "position", str(swaysession.WIDTH), "0")
        wait_until(lambda: [o["rect"]["x"] for o in self.session.outputs()]
                   == [0, swaysession.WIDTH])
        windows = dict(WINDOWS, D=dict(WINDOWS["D"], Left=swaysession.WIDTH + 300, Top=200))
        config = "".join(window_config(letter, **keys) for letter, keys in windows.items())
        self.clock = Clock(self.session, config=config + "[Options]\nTray=0\nPopup=0\n",
                           wait_for_windows=False)
        self.addCleanup(self.clock.kill)
        d = self.shown_boxes()["D"]
        self.assertTrue(0 <= d[0] - swaysession.WIDTH - 300 <= 12, d)
        self.assertEqual(self.clock.terminate(signal.SIGTERM), 0)
        config = self.clock.config()
        self.assertIn("[Position_formA]\nLeft=100\nTop=100\nMonitor=HEADLESS-1\n", config)
        self.assertIn(f"[Position_formD]\nLeft={swaysession.WIDTH + 300}\nTop=200\n"
                      "Monitor=HEADLESS-2\nMonitorLeft=300\nMonitorTop=200\n", config)


if __name__ == "__main__":
    unittest.main()
