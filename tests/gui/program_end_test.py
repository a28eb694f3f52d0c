"""The settings survive every way the program ends: early signals, a broken
X connection, an unwritable settings file, kills during the save, and a
second start on the same settings file."""

import os
import random
import re
import shutil
import signal
import stat
import subprocess
import time
import unittest

from xharness import (Clock, XServer, can_mount_privately, scratch_folder, text_pixel,
                      wait_until, window_config)

POSITIONS = {letter: (60 + 170 * i, 90 + 130 * i) for i, letter in enumerate("ABCDE")}


def five_windows(**window_a):
    """Five small windows at POSITIONS; `window_a` sets other keys for A."""
    return "".join(window_config(letter, Left=x, Top=y, **(
        window_a if letter == "A" and window_a else dict(Format=f"'{letter}' ss", Size=20)))
        for letter, (x, y) in POSITIONS.items())


FIVE_WINDOWS = five_windows()
FAILURE = "kestrova_lumivane: In {} kann nicht geschrieben werden."
WHITE = (255, 255, 255)


def stored_positions(text):
    return {m.group(1): (int(m.group(2)), int(m.group(3))) for m in
            re.finditer(r"\[Position_form(.)\]\nLeft=(-?\d+)\nTop=(-?\d+)\n", text)}


def temporaries(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith(".config.ini."))


def portable_copy(config):
    """A folder holding the program and its config.ini."""
    folder = scratch_folder("lumivane-end-")
    shutil.copy(os.environ["LUMIVANE_BINARY"], os.path.join(folder, "kestrova_lumivane"))
    with open(os.path.join(folder, "config.ini"), "w", encoding="utf-8") as f:
        f.write(config)
    return folder


class EarlyEnd(unittest.TestCase):
    def test_a_signal_in_the_first_second_keeps_every_position(self):
        # While the window manager takes the windows in, the window system
        # reports passing positions; none of them may reach the file.
        x = XServer(window_manager=True)
        self.addCleanup(x.close)
        folder = portable_copy(FIVE_WINDOWS)
        binary = os.path.join(folder, "kestrova_lumivane")
        for moment in random.Random(20).sample(range(1000), 20):
            with self.subTest(after_ms=moment):
                with open(os.path.join(folder, "config.ini"), "w", encoding="utf-8") as f:
                    f.write(FIVE_WINDOWS)
                process = subprocess.Popen([binary], env=x.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                time.sleep(moment / 1000)  # the moment of the signal, not a wait
                process.send_signal(signal.SIGTERM)
                process.wait(15)
                with open(os.path.join(folder, "config.ini"), encoding="utf-8") as f:
                    self.assertEqual(stored_positions(f.read()), POSITIONS)


class BrokenXConnection(unittest.TestCase):
    def test_a_dragged_window_keeps_its_new_place_when_the_x_server_dies(self):
        x = XServer(window_manager=True)
        self.addCleanup(x.close)
        x.x(["xsetroot", "-solid", "#00ff00"])
        clock = Clock(x, config=five_windows(Color="clWhite", Format="HH:nn:ss"))
        self.addCleanup(clock.kill)
        a = clock.windows[0]
        rect = x.geometry(a)
        x.drag(a, text_pixel(x.screenshot(), rect, WHITE), (150, 80))
        moved = x.geometry(a)
        self.assertNotEqual(moved[:2], rect[:2])
        # Two more seconds drawn at the new place: the program has run its
        # loop since the move ended, also on a busy machine.
        for _ in range(2):
            before = x.screenshot().region(moved)
            wait_until(lambda: x.screenshot().region(moved) != before, timeout=5)
        x.process.kill()
        self.assertEqual(clock.process.wait(15), 1)
        self.assertEqual(stored_positions(clock.config()), dict(POSITIONS, A=moved[:2]))


def in_private_mount(setup, settings):
    """A wrapper that runs the program ("$2") in a mount namespace of its own
    after `setup`, a shell command on the settings folder "$1", and then
    copies that folder as the program left it to "$1.after"."""
    script = setup + ' && { "$2"; status=$?; cp -a "$1/." "$1.after"; exit $status; }'
    return ("unshare", "-m", "sh", "-c", script, "sh", settings)


class UnwritableSettings(unittest.TestCase):
    """A signal ends the program at once however the settings fail: one line
    per owner on standard error, no message box, a failure status."""

    OLD = FIVE_WINDOWS + "[Foreign]\nKeep=me\n"

    def run_case(self, prepare, setup=None):
        x = XServer()
        self.addCleanup(x.close)
        root = scratch_folder("lumivane-unwritable-")
        shutil.copy(os.environ["LUMIVANE_BINARY"], os.path.join(root, "kestrova_lumivane"))
        # Not beside the program: in the user's folder.
        settings = os.path.join(root, "xdg", "kestrova-lumivane")
        os.makedirs(settings)
        prepare(settings)
        clock = Clock(x, folder=root, wrapper=in_private_mount(setup, settings) if setup else ())
        self.addCleanup(clock.kill)
        # The program itself: with a wrapper, a shell is its parent.
        pid = int(x.x(["xdotool", "getwindowpid", str(clock.windows[0])]))
        started = time.monotonic()
        os.kill(pid, signal.SIGTERM)
        status = clock.process.wait(15)  # a message box would wait for OK forever
        print(f"ended {time.monotonic() - started:.2f} s after SIGTERM")
        lines = [line for line in clock.process.stdout.read().decode().splitlines()
                 if line.startswith("kestrova_lumivane:")]
        self.assertNotEqual(status, 0)
        # Windows E to A, then the controller's "Options".
        self.assertEqual(lines, [FAILURE.format(os.path.join(settings, "config.ini"))] * 6)
        return settings

    def old_file(self, settings):
        with open(os.path.join(settings, "config.ini"), "w", encoding="utf-8") as f:
            f.write(self.OLD)

    def assert_old_file(self, folder):
        with open(os.path.join(folder, "config.ini"), encoding="utf-8") as f:
            self.assertEqual(f.read(), self.OLD)
        self.assertEqual(temporaries(folder), [])

    def test_a_directory_in_place_of_the_file(self):
        def prepare(settings):
            os.makedirs(os.path.join(settings, "config.ini", "inside"))
        settings = self.run_case(prepare)
        self.assertEqual(os.listdir(os.path.join(settings, "config.ini")), ["inside"])

    def test_a_fifo_in_place_of_the_file(self):
        # Nothing may open it for writing: that would wait for a reader.
        def prepare(settings):
            os.mkfifo(os.path.join(settings, "config.ini"))
        settings = self.run_case(prepare)
        self.assertTrue(stat.S_ISFIFO(os.stat(os.path.join(settings, "config.ini")).st_mode))

    @unittest.skipUnless(can_mount_privately(), "needs a private mount")
    def test_a_read_only_folder(self):
        settings = self.run_case(
            self.old_file, 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1"')
        self.assert_old_file(settings)
        self.assert_old_file(settings + ".after")

    @unittest.skipUnless(can_mount_privately(), "needs a private mount")
    def test_a_full_disk(self):
        setup = ('cp "$1/config.ini" "$1.old" && mount -t tmpfs -o size=1m tmpfs "$1" && '
                 'cp "$1.old" "$1/config.ini" && '
                 '{ dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null; true; }')
        settings = self.run_case(self.old_file, setup)
        self.assert_old_file(settings + ".after")
        self.assertEqual(sorted(os.listdir(settings + ".after")), ["config.ini", "filler"])


class KilledSaves(unittest.TestCase):
    def test_kills_during_the_save_leave_no_temporary_file_after_the_next_start(self):
        x = XServer()
        self.addCleanup(x.close)
        # Foreign lines make each of the six replacements of the file long.
        foreign = "".join(f"[Foreign{i}]\nKey={'x' * 1000}\n" for i in range(10000))
        folder = portable_copy(FIVE_WINDOWS + foreign)
        # What an earlier version left when it was killed while saving.
        with open(os.path.join(folder, ".config.ini.a1B2c3"), "w") as f:
            f.write("stale")
        chance = random.Random(9)
        for _ in range(12):
            clock = Clock(x, folder=folder)
            self.addCleanup(clock.kill)
            clock.process.send_signal(signal.SIGTERM)
            time.sleep(chance.uniform(0, 1.5))  # the moment of the kill, not a wait
            clock.kill()
        print("left after the kills:", temporaries(folder))
        clock = Clock(x, folder=folder)
        self.addCleanup(clock.kill)
        self.assertEqual(temporaries(folder), [])
        self.assertEqual(clock.terminate(), 0)
        self.assertEqual(temporaries(folder), [])
        text = clock.config()
        self.assertEqual(stored_positions(text), POSITIONS)
        self.assertIn(f"[Foreign9999]\nKey={'x' * 1000}\n", text)
        self.assertIn("[Options]\nHotkey=0\nTray=1\nPopup=0\n", text)


def stacking(x):
    """The top-level windows from the top down, as (id, name)."""
    out = x.x(["xwininfo", "-root", "-children"])
    return [(int(i, 16), name) for i, name in
            re.findall(r'^\s+(0x[0-9a-f]+) "([^"]*)"', out, re.M)]


def above(x, windows, other_name):
    """Whether all the windows lie above every window named `other_name`."""
    order = stacking(x)
    lowest = max(i for i, (window, _) in enumerate(order) if window in windows)
    return all(i > lowest for i, (_, name) in enumerate(order) if name == other_name)


class SecondStart(unittest.TestCase):
    def test_a_second_start_brings_up_the_running_programs_windows_and_ends(self):
        x = XServer()
        self.addCleanup(x.close)
        clock = Clock(x, config=FIVE_WINDOWS)
        self.addCleanup(clock.kill)
        # Another program's window covers the clock.
        other = subprocess.Popen(["xlogo", "-geometry", "1280x960+0+0"], env=x.env)
        self.addCleanup(other.kill)
        wait_until(lambda: not above(x, clock.windows, "xlogo"))

        second = subprocess.run([clock.binary], env=x.env, capture_output=True, timeout=30)
        self.assertEqual(second.returncode, 0)
        wait_until(lambda: above(x, clock.windows, "xlogo"))
        self.assertIsNone(clock.process.poll())
        self.assertEqual(clock._clock_windows(), clock.windows)  # five windows, not ten
        self.assertEqual(clock.terminate(), 0)

    def test_a_killed_program_does_not_block_the_next_start(self):
        x = XServer()
        self.addCleanup(x.close)
        clock = Clock(x, config=FIVE_WINDOWS)
        clock.kill()  # leaves its socket and lock file behind
        clock = Clock(x, folder=clock.folder)
        self.addCleanup(clock.kill)
        self.assertEqual(clock.terminate(), 0)


if __name__ == "__main__":
    unittest.main()
