"""On a screen at twice the pixels (Xft.dpi: 192, what GNOME and Plasma set
at 200 %) the text is drawn at the screen's pixels: twice as high as at
96 dpi and as crisp; the shape follows it, and the stored place stays in
the desktop's pixels."""

import subprocess
import unittest

from xharness import Clock, XServer, shown_text_pixel, wait_until, window_config

WHITE = (255, 255, 255)
GREEN = (0, 255, 0)
CONFIG = (window_config("A", Color="clWhite", Format="''HH''", Size=48, Left=100, Top=120) +
          "".join(window_config(letter, Format="") for letter in "BCDE"))


def ink_rows(image, rect):
    """Rows of the window's area, each as the pixels that are not the root's
    green."""
    x0, y0, w, h = rect
    return [[image.pixel(x, y) != GREEN and image.pixel(x, y) for x in range(x0, x0 + w)]
            for y in range(y0, y0 + h)]


def text_height(rows):
    inked = [i for i, row in enumerate(rows) if any(row)]
    return inked[-1] - inked[0] + 1


def mean_edge_width(rows):
    """How many pixels wide the blended edges of the strokes are, along the
    rows: the mean length of runs of pixels that are neither the text's
    white nor the root's green."""
    runs = []
    for row in rows:
        run = 0
        for pixel in row + [False]:
            if pixel and pixel != WHITE:
                run += 1
            elif run:
                runs.append(run)
                run = 0
    return sum(runs) / len(runs)


class ScaledScreen(unittest.TestCase):
    def shown(self, extra_env, resources=""):
        x = XServer(width=1280, height=960)
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#00ff00"])
        if resources:
            subprocess.run(["xrdb", "-merge"], input=resources, text=True, env=x.env, check=True)
        clock = Clock(x, config=CONFIG, extra_env=extra_env)
        self.addCleanup(clock.kill)
        a = clock.windows[0]
        rect = x.geometry(a)
        wait_until(lambda: shown_text_pixel(x, rect, WHITE))
        rows = ink_rows(x.screenshot(), rect)
        return x, clock, a, rect, rows

    def test_text_at_twice_the_pixels_is_twice_as_high_and_as_crisp(self):
        _, clock, _, normal, normal_rows = self.shown({})
        self.assertEqual(clock.terminate(), 0)
        for name, env, resources in (("Xft.dpi: 192", {}, "Xft.dpi: 192\n"),
                                     ("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}, "")):
            with self.subTest(name):
                x, clock, a, rect, rows = self.shown(env, resources)
                # Where the settings put it, in the desktop's pixels.
                self.assertEqual(rect[:2], (100, 120))
                self.assertLessEqual(abs(text_height(rows) - 2 * text_height(normal_rows)), 2)
                self.assertLessEqual(mean_edge_width(rows), mean_edge_width(normal_rows) + 0.25)
                # The shape is the letters': a press on one is the window's,
                # the window's corner beyond the text lets it through.
                hit = next((rect[0] + i, rect[1] + j) for j, row in enumerate(rows)
                           for i, pixel in enumerate(row) if pixel == WHITE)
                self.assertEqual(x.window_under(*hit), a)
                self.assertNotEqual(x.window_under(rect[0] + rect[2] - 2, rect[1] + rect[3] - 2), a)
                self.assertEqual(clock.terminate(), 0)
                self.assertIn("[Position_formA]\nLeft=100\nTop=120\n", clock.config())


if __name__ == "__main__":
    unittest.main()
