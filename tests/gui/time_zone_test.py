"""The clock follows a change of the system's time zone while it runs, and a
window with a zone of its own shows that zone's time."""

import os
import re
import shutil
import tempfile
import unittest
from datetime import datetime, timezone

from xharness import (Clock, XServer, can_mount_privately, frozen_clock, screen_text,
                      shows_time_of, wait_until, window_config)

ZONES = "/usr/share/zoneinfo"
ONLY_A = "".join(window_config(letter, Format="") for letter in "BCDE")
# The C library notices a new zone file by its inode or its modification
# time in whole seconds; the rewritten file keeps its inode (a bind mount
# pins it), so the two versions get times far apart.
FIRST_MTIME, SECOND_MTIME = 1_000_000_000, 1_000_000_100
# 12:00 in Berlin, 20:00 in Tokyo.
MOMENT = datetime(2026, 1, 15, 11, 0, 30, tzinfo=timezone.utc)


def write_zone(path, zone, mtime):
    """Puts the zone's data into the file, keeping its inode."""
    with open(os.path.join(ZONES, zone), "rb") as f:
        data = f.read()
    with open(path, "r+b") as f:
        f.write(data)
        f.truncate()
    os.utime(path, (mtime, mtime))


def have_zones():
    return all(os.path.exists(os.path.join(ZONES, z)) for z in ("Europe/Berlin", "Asia/Tokyo"))


class ZoneChange(unittest.TestCase):
    @unittest.skipUnless(can_mount_privately() and os.path.exists("/etc/localtime")
                         and have_zones(), "needs a private mount over /etc/localtime")
    def test_a_new_system_zone_shows_before_the_next_minute(self):
        x = XServer()
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#ffffff"])
        folder = tempfile.mkdtemp(prefix="lumivane-zone-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        zone_file = os.path.join(folder, "localtime")
        open(zone_file, "wb").close()
        write_zone(zone_file, "Europe/Berlin", FIRST_MTIME)
        # No TZ: the program reads the system's zone, here the file above.
        wrapper = ("env", "-u", "TZ", "unshare", "-m", "sh", "-c",
                   'mount --bind "$1" /etc/localtime && exec "$2"', "sh", zone_file)
        config = window_config("A", Color="clBlack", Size=48, Name="DejaVu Sans",
                               Format="HH:nn") + ONLY_A
        # The clock stands still: its next minute never comes, so a new
        # hour on the screen can only be the new zone's.
        clock = Clock(x, config=config, wrapper=wrapper, extra_env=frozen_clock(MOMENT))
        self.addCleanup(clock.kill)
        window = clock.windows[0]

        def shown_other_than(before):
            found = re.search(r"\d\d:\d\d", screen_text(x, x.geometry(window)))
            return found and found.group() != before and found.group()

        self.assertEqual(wait_until(lambda: shown_other_than(None), timeout=30, interval=0.2),
                         "12:00")
        write_zone(zone_file, "Asia/Tokyo", SECOND_MTIME)
        self.assertEqual(wait_until(lambda: shown_other_than("12:00"), timeout=30, interval=0.2),
                         "20:00")
        self.assertEqual(clock.terminate(), 0)


class WindowZones(unittest.TestCase):
    def test_each_window_shows_its_zones_time(self):
        x = XServer()
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#ffffff"])
        look = dict(Color="clBlack", Size=48, Name="DejaVu Sans", Format="HH:nn", Left=20)
        config = (window_config("A", Top=20, **look) +
                  window_config("B", Top=200, TimeZone="Asia/Kathmandu", **look) +
                  window_config("C", Top=380, TimeZone="Mars/Olympus_Mons", **look) +
                  "".join(window_config(letter, Format="") for letter in "DE"))
        # The process's own zone is New York's; B is 9:45 or 10:45 ahead.
        clock = Clock(x, config=config, extra_env={"TZ": "America/New_York"})
        self.addCleanup(clock.kill)
        expected = {0: "America/New_York", 1: "Asia/Kathmandu", 2: "America/New_York"}
        for index, zone in expected.items():
            wait_until(lambda: shows_time_of(x, clock.windows[index], zone), interval=0.2)
        self.assertEqual(clock.terminate(), 0)

        # An unknown zone is said once and kept as it was; none is written
        # where none was set.
        said = clock.process.stdout.read().decode()
        self.assertEqual(said.count("Unbekannte Zeitzone"), 1, said)
        self.assertIn('"Mars/Olympus_Mons" in [Options_formC]', said)
        written = clock.config()
        self.assertIn("TimeZone=Asia/Kathmandu\n", written)
        self.assertIn("TimeZone=Mars/Olympus_Mons\n", written)
        self.assertEqual(written.count("TimeZone="), 2, written)


if __name__ == "__main__":
    unittest.main()
