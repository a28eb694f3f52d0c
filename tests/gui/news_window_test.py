"""News headlines in a clock window, from a real HTTP server on 127.0.0.1."""

import os
import unittest

from xharness import Clock, FeedServer, XServer, pixel_changes, screen_text, wait_until, \
    window_config

ONLY_A = "".join(window_config(letter, Format="") for letter in "BCDE")


def shows_colour(image, colour):
    """Whether any pixel of the screenshot has the colour."""
    wanted = bytes(colour)
    at = image.pixels.find(wanted)
    while at != -1 and at % 3:
        at = image.pixels.find(wanted, at + 1)
    return at != -1


class NewsWindow(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.x.x(["xsetroot", "-solid", "#ffffff"])
        self.server = FeedServer()
        self.addCleanup(self.server.close)

    def start(self, format):
        config = window_config("A", Color="clBlack", Size=36, Name="DejaVu Sans",
                               Format=format) + ONLY_A
        clock = Clock(self.x, config=config)
        self.addCleanup(clock.kill)
        return clock

    def test_the_headline_of_the_feed_shows(self):
        clock = self.start("$news$" + self.server.url("/feed?item=Morning+Headline&item=Older") +
                           "$$")
        a = clock.windows[0]
        wait_until(lambda: "Morning Headline" in screen_text(self.x, self.x.geometry(a)),
                   timeout=20, interval=0.5)
        self.assertEqual(clock.terminate(), 0)

    def test_a_stalled_server_never_stops_the_clock(self):
        # The server takes the request and never answers.
        mark = self.server.mark("gui")
        clock = self.start("$news$" + self.server.url("/sleep-headers?seconds=600&mark=" + mark) +
                           "$$HH:nn:ss")
        wait_until(lambda: os.path.exists(mark), timeout=10)
        # While the fetch hangs, the seconds go on.
        pixel_changes(self.x, clock.windows[0], 3)
        # Ending the program aborts the fetch and still writes the settings.
        self.assertEqual(clock.terminate(timeout=10), 0)
        self.assertIn(f"sleep-headers?seconds=600&mark={mark}$$HH:nn:ss\n", clock.config())

    def test_a_news_marker_alone_shows_nothing_while_its_feed_never_comes(self):
        # Before the headline is there, the window shows no text at all: not
        # the date and time of an empty format.
        mark = self.server.mark("alone")
        config = (window_config("A", Color="clRed", Size=36, Name="DejaVu Sans",
                                Format="$news$" + self.server.url(
                                    "/sleep-headers?seconds=600&mark=" + mark) + "$$") +
                  window_config("B", Color="clBlack", Size=36, Name="DejaVu Sans",
                                Format="HH:nn:ss", Left=200, Top=500) +
                  "".join(window_config(letter, Format="") for letter in "CDE"))
        clock = Clock(self.x, config=config)
        self.addCleanup(clock.kill)
        wait_until(lambda: os.path.exists(mark), timeout=10)
        b = self.x.geometry(clock.windows[1])
        shown = []

        def ticked():
            shot = self.x.screenshot()
            self.assertFalse(shows_colour(shot, (255, 0, 0)), "window A shows text")
            pixels = shot.region(b)
            if (0, 0, 0) in pixels and (not shown or shown[-1] != pixels):
                shown.append(pixels)
            return len(shown) >= 3

        wait_until(ticked, timeout=15, interval=0.2)
        self.assertEqual(clock.terminate(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
