"""What a running clock loads: the HTTP and TLS libraries, the news worker
and the session bus only once a format asks for a feed or the song, and
never an SVG renderer or Qt's network library."""

import os
import shutil
import unittest

from xharness import Clock, XServer, wait_until, window_config

SYSTEM_FORMATS = ["HH:nn:ss", "$cpu$", "$ram_available$ MB", "$uptime$", "dddd, d. mmmm yyyy"]
# Nothing listens on port 9 here: the fetch fails at once, but is made.
NEEDS_ALL = ["HH:nn:ss", "$news$http://127.0.0.1:9/feed.xml$$", "$winamp$", "", ""]
FEED_AND_TLS = ("libcurl.so", "libssl.so", "libcrypto.so", "libgnutls.so", "libnghttp2.so")
NEVER = ("libQt6Network.so", "libQt6Svg.so", "libqsvg", "libqsvgicon")


def clock_pid(process_pid):
    """The clock itself, under dbus-run-session."""
    for pid in [process_pid] + [int(c) for c in open(
            f"/proc/{process_pid}/task/{process_pid}/children").read().split()]:
        if open(f"/proc/{pid}/comm").read().strip() == "kestrova_lumiva":
            return pid
    return None


def mapped(pid, names):
    with open(f"/proc/{pid}/maps") as f:
        files = {os.path.basename(line.split()[-1]) for line in f if "/" in line}
    return sorted(path for path in files if path.startswith(names))


def threads(pid):
    return sorted(open(f"/proc/{pid}/task/{task}/comm").read().strip()
                  for task in os.listdir(f"/proc/{pid}/task"))


@unittest.skipUnless(shutil.which("dbus-run-session"), "needs dbus-run-session")
class Footprint(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.close)

    def start(self, formats):
        config = "".join(window_config(letter, Format=fmt, Size=20, Left=20, Top=20 + 60 * i)
                         for i, (letter, fmt) in enumerate(zip("ABCDE", formats)))
        clock = Clock(self.x, config=config, wrapper=["dbus-run-session", "--"])
        self.addCleanup(clock.kill)
        return clock, clock_pid(clock.process.pid)

    def test_a_clock_of_system_figures_loads_no_feed_library_and_starts_no_worker(self):
        clock, pid = self.start(SYSTEM_FORMATS)
        # Every window has expanded its format by the time it shows.
        self.assertEqual(mapped(pid, FEED_AND_TLS + NEVER), [])
        self.assertNotIn("news", threads(pid))

    def test_the_feed_library_and_the_worker_come_with_a_news_format(self):
        clock, pid = self.start(NEEDS_ALL)
        wait_until(lambda: "news" in threads(pid), timeout=10)
        wait_until(lambda: mapped(pid, ("libcurl.so",)), timeout=10)
        self.assertEqual(mapped(pid, NEVER), [])


if __name__ == "__main__":
    unittest.main()
