"""The clock windows under the window managers people run: while another
program is active all five stay mapped and above, and neither a click on a
letter nor a drag takes the keyboard focus from that program; they show on
every workspace and while the desktop is shown."""

import os
import re
import shutil
import signal
import subprocess
import unittest

from xharness import (TITLE, Clock, LineCollector, XServer, pixel_changes, send_root_message,
                      shown_text_pixel, wait_until, window_config)

RED = (255, 0, 0)
FIVE_WINDOWS = "".join(window_config(letter, Color="clRed", Format=f"'{letter}' ss", Size=40,
                                     Left=700, Top=60 + 150 * i)
                       for i, letter in enumerate("ABCDE"))


def window_state(xserver, window):
    """The window's _NET_WM_STATE atoms and whether the server shows it."""
    states = xserver.x(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False)
    viewable = "IsViewable" in xserver.x(["xwininfo", "-id", str(window)], check=False)
    return set(re.findall(r"_NET_WM_STATE_\w+", states)), viewable


class WindowManagerCase:
    """Run under the window manager that a subclass names."""

    WINDOW_MANAGER = None
    BINARY = None
    # Whether showing the desktop hides the other windows (KWin 5 raises the
    # desktop window above them instead).
    HIDES_WINDOWS_FOR_DESKTOP = True
    # Whether windows that stay above and can be moved stay on the screen
    # while the desktop is shown.
    KEEPS_CLOCK_FOR_DESKTOP = True
    # Whether the clock windows stay in place while the window manager is
    # stopped for a few seconds, so that a click it learns of late can be
    # checked (stopped so, openbox leaves window A at the screen's top-left
    # corner, with or without a click); False where the clock moves its
    # windows itself (docks).
    CHECKS_LATE_CLICK = True

    def setUp(self):
        if not shutil.which(self.BINARY):
            self.skipTest(f"{self.BINARY} is not installed")
        self.x = XServer(window_manager=self.WINDOW_MANAGER)
        self.addCleanup(self.x.close)
        self.x.x(["xsetroot", "-solid", "#00ff00"])

    def start_other_program(self):
        """xev, a program of its own, active and logging its keys."""
        other = subprocess.Popen(["stdbuf", "-oL", "xev", "-geometry", "500x400+20+20", "-event",
                                  "keyboard"], env=self.x.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(other.kill)
        keys = LineCollector(other.stdout)
        window = int(wait_until(lambda: self.x.x(["xdotool", "search", "--onlyvisible", "--name",
                                                  "^Event Tester$"], check=False).split(),
                                timeout=30)[0])
        self.x.x(["xdotool", "windowactivate", "--sync", str(window)])
        wait_until(lambda: self.focus() == window)
        return window, keys

    def focus(self):
        return int(self.x.x(["xdotool", "getwindowfocus", "-f"], check=False).strip() or 0)

    def active(self):
        out = self.x.x(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False)
        found = re.search(r"window id # (0x[0-9a-f]+)", out)
        return int(found.group(1), 16) if found else 0

    def assert_all_shown_and_above(self, windows):
        for letter, window in zip("ABCDE", windows):
            states, viewable = window_state(self.x, window)
            with self.subTest(window=letter):
                self.assertTrue(viewable, f"window {letter} is not shown")
                self.assertNotIn("_NET_WM_STATE_HIDDEN", states)
                self.assertIn("_NET_WM_STATE_ABOVE", states)
                self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", states)

    def test_shown_above_and_never_focused_while_another_program_is_active(self):
        other, keys = self.start_other_program()
        try:
            clock = Clock(self.x, config=FIVE_WINDOWS)
        except TimeoutError:
            self.fail("not all five clock windows are shown: " + self.clock_window_states())
        self.addCleanup(clock.kill)
        # The start took neither the focus nor the activation.
        self.assertEqual(self.focus(), other)
        self.assertEqual(self.active(), other)
        self.assert_all_shown_and_above(clock.windows)

        a = clock.windows[0]
        # At its stored place: a window manager may map it elsewhere first.
        rect = wait_until(lambda: (lambda r: r if r[:2] == (700, 60) else None)(self.x.geometry(a)))
        letter = wait_until(lambda: shown_text_pixel(self.x, rect, RED))
        self.x.x(["xdotool", "mousemove", str(letter[0]), str(letter[1]), "click", "1"])
        # A drag, carried out by the window manager (by the clock itself
        # where it is a dock): once the window has moved, the window manager
        # has handled the click before it too.
        self.x.drag(a, letter, (-120, 40))
        self.assertEqual(self.focus(), other, "the clock took the keyboard focus")
        self.assertEqual(self.active(), other, "the clock became the active window")
        # The next key goes where it went before the click.
        self.x.x(["xdotool", "key", "x"])
        wait_until(lambda: "KeyPress event" in keys.text())
        self.assert_all_shown_and_above(clock.windows)
        self.assertEqual(clock.terminate(), 0)

    def window_manager_caught_up(self):
        """Returns once the window manager has handled what came before: it
        handles requests in order, and this one shows."""
        wanted = (self.root_number("_NET_NUMBER_OF_DESKTOPS") or 1) % 4 + 1
        self.x.x(["xdotool", "set_num_desktops", str(wanted)])
        wait_until(lambda: self.root_number("_NET_NUMBER_OF_DESKTOPS") == wanted)

    def test_a_click_the_window_manager_learns_of_late_moves_nothing(self):
        """A click on a letter is over before a busy window manager reads
        anything the clock sends it: once it catches up the window neither
        follows the pointer with no button held nor swallows the next
        drag."""
        if not self.CHECKS_LATE_CLICK:
            self.skipTest("not checked under this window manager")
        clock = Clock(self.x, config=FIVE_WINDOWS)
        self.addCleanup(clock.kill)
        a = clock.windows[0]
        rect = wait_until(lambda: (lambda r: r if r[:2] == (700, 60) else None)(self.x.geometry(a)))
        letter = wait_until(lambda: shown_text_pixel(self.x, rect, RED))
        self.x.x(["xdotool", "mousemove", str(letter[0]), str(letter[1])])
        os.killpg(self.x.wm.pid, signal.SIGSTOP)
        try:
            self.x.x(["xdotool", "click", "1"])
            # The clock has handled the click before it shows two ticks.
            pixel_changes(self.x, a, 2)
        finally:
            os.killpg(self.x.wm.pid, signal.SIGCONT)
        self.window_manager_caught_up()
        self.x.x(["xdotool", "mousemove", str(letter[0] - 120), str(letter[1] + 40)])
        self.window_manager_caught_up()
        self.assertEqual(self.x.geometry(a)[:2], (700, 60), "the window followed the pointer")
        self.x.drag(a, letter, (-120, 40))
        self.assertEqual(clock.terminate(), 0)

    def viewable(self, window):
        return window_state(self.x, window)[1]

    def managed(self, window):
        """Whether the window manager lists the window as one it manages: a
        window mapped but not yet taken over is missed by a request to show
        the desktop."""
        listed = self.x.x(["xprop", "-root", "_NET_CLIENT_LIST"], check=False)
        return window in {int(w, 16) for w in re.findall(r"0x[0-9a-f]+", listed)}

    def root_number(self, name):
        found = re.search(r"= (\d+)", self.x.x(["xprop", "-root", name], check=False))
        return int(found.group(1)) if found else None

    def show_desktop(self, on):
        """Asks as a pager does, again until the window manager says it
        follows: openbox may pass over a request right after its start, and
        KWin 6 passes over them for several seconds after it manages the
        first windows."""
        def asked():
            send_root_message(self.x, "_NET_SHOWING_DESKTOP", on)
            return self.root_number("_NET_SHOWING_DESKTOP") == on
        wait_until(asked, timeout=30, interval=0.5)

    def assert_all_viewable(self, windows, when):
        hidden = [letter for letter, w in zip("ABCDE", windows) if not self.viewable(w)]
        self.assertEqual(hidden, [], f"clock windows not shown {when}")

    def test_on_every_workspace_and_while_the_desktop_is_shown(self):
        # An ordinary window beside the clock: once the window manager has
        # hidden it, it has dealt with the clock windows too.
        other = subprocess.Popen(["xlogo", "-geometry", "200x200+20+20"], env=self.x.env)
        self.addCleanup(other.kill)
        logo = int(wait_until(lambda: self.x.x(["xdotool", "search", "--onlyvisible", "--class",
                                                "xlogo"], check=False).split(),
                              timeout=30)[0])
        clock = Clock(self.x, config=FIVE_WINDOWS)
        self.addCleanup(clock.kill)
        wait_until(lambda: all(self.managed(w) for w in [logo, *clock.windows]), timeout=30)

        self.show_desktop(1)
        if self.HIDES_WINDOWS_FOR_DESKTOP:
            wait_until(lambda: not self.viewable(logo))
        if self.KEEPS_CLOCK_FOR_DESKTOP:
            self.assert_all_viewable(clock.windows, "while the desktop is shown")
        self.show_desktop(0)
        wait_until(lambda: self.viewable(logo))

        # A workspace added while the clock runs, as GNOME adds them.
        self.x.x(["xdotool", "set_num_desktops", "2"])
        wait_until(lambda: self.root_number("_NET_NUMBER_OF_DESKTOPS") == 2)
        self.x.x(["xdotool", "set_desktop", "1"])
        wait_until(lambda: not self.viewable(logo))
        self.assert_all_viewable(clock.windows, "on the second workspace")
        self.assertEqual(clock.terminate(), 0)

    def clock_window_states(self):
        found = self.x.x(["xdotool", "search", "--name", "^" + TITLE + "$"], check=False).split()
        return "; ".join(f"{w}: {sorted(window_state(self.x, w)[0])}" for w in found)


class WindowManagerOpenbox(WindowManagerCase, unittest.TestCase):
    """Openbox hides every window but docks, splash screens and the desktop
    while it shows the desktop; it places a splash screen on its own, so the
    clock windows stay ordinary windows there."""

    WINDOW_MANAGER, BINARY = "openbox", "openbox"
    KEEPS_CLOCK_FOR_DESKTOP = False
    CHECKS_LATE_CLICK = False


class WindowManagerXfwm4(WindowManagerCase, unittest.TestCase):
    WINDOW_MANAGER, BINARY = "xfwm4", "xfwm4"


class WindowManagerKWin(WindowManagerCase, unittest.TestCase):
    """KWin hides the tool windows of programs that are not active; KWin 6
    hides every window but docks and the desktop while it shows the desktop,
    KWin 5 raises the desktop window instead."""

    WINDOW_MANAGER, BINARY = "kwin", "kwin_x11"
    CHECKS_LATE_CLICK = False

    def setUp(self):
        super().setUp()
        # KWin's Qt prints its version only once it has a display.
        version = re.search(r"(\d+)\.", self.x.x(["kwin_x11", "--version"], check=False))
        self.HIDES_WINDOWS_FOR_DESKTOP = bool(version) and int(version.group(1)) >= 6


if __name__ == "__main__":
    unittest.main()
