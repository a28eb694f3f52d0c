"""How the edges of the text look: blended with what lies beneath where a
compositor runs, cut out of a key colour where none does."""

import subprocess
import unittest

from clock_window_test import background_pixel_between_letters
from xharness import Clock, XServer, sized_by_tick, wait_until, window_config

BLUE = (0, 0, 255)
WHITE = (255, 255, 255)


def edge_pixels(image, rect):
    """Counts the two kinds of soft edge pixels of white text over blue:
    blends with the blue beneath, and a fringe blended with the grey key
    colour (205, 205, 205) of white text."""
    blended = fringe = 0
    for (r, g, b), count in image.colours_in(rect).items():
        if b == 255 and abs(r - g) <= 1 and 0 < r < 250:
            blended += count
        elif r == g == b and 205 <= r < 250:
            fringe += count
    return blended, fringe


class TextEdges(unittest.TestCase):
    def show(self, compositor):
        x = XServer(width=800, height=300)
        self.addCleanup(x.close)
        # A compositor paints the root window itself: a window of one colour
        # lies beneath the clock instead.
        beneath = subprocess.Popen(["xlogo", "-geometry", "800x300+0+0", "-bg", "#0000ff",
                                    "-fg", "#0000ff"], env=x.env)
        self.addCleanup(beneath.kill)
        if compositor:
            x.start_compositor()
        wait_until(lambda: x.screenshot().pixel(400, 150) == BLUE)
        config = (window_config("A", Color="clWhite", Format="HH:nn:ss", Left=20, Top=20) +
                  "".join(window_config(letter, Format="") for letter in "BCDE"))
        clock = Clock(x, config=config)
        self.addCleanup(clock.kill)
        window = clock.windows[0]
        rect = wait_until(lambda: sized_by_tick(x, window, WHITE))
        depth = int(x.x(["xwininfo", "-id", str(window)]).split("Depth:")[1].split()[0])
        shot = x.screenshot()
        # Between the letters the window beneath shows and takes the mouse.
        gap = background_pixel_between_letters(shot, rect, text=WHITE, background=BLUE)
        self.assertNotEqual(x.window_under(*gap), window)
        return depth, edge_pixels(shot, rect)

    def test_edges_blend_with_what_lies_beneath_only_under_a_compositor(self):
        depth, (blended, fringe) = self.show(compositor=True)
        self.assertEqual(depth, 32)  # a visual with an alpha channel
        self.assertGreater(blended, 100)
        self.assertEqual(fringe, 0)

    def test_without_a_compositor_the_key_colour_shape_stays(self):
        depth, (blended, fringe) = self.show(compositor=False)
        self.assertEqual(depth, 24)
        self.assertEqual(blended, 0)
        self.assertGreater(fringe, 100)


if __name__ == "__main__":
    unittest.main()
