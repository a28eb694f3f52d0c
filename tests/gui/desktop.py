"""Desktop parts around the clock in tests: a system tray host, the
program's new top-level windows (its menu), and another program that grabs
keys."""

import os
import re
import select
import subprocess
import sys
import time

from xharness import wait_until

# A client that grabs Ctrl+K with the given lock-modifier variants, says
# whether the X server granted all of them, and holds them until its
# standard input closes.
GRABBER = r"""
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                       ctypes.c_int, ctypes.c_int, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
errors = []
HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
on_error = HANDLER(lambda display, event: errors.append(1) or 0)
x.XSetErrorHandler(on_error)
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
key = x.XKeysymToKeycode(display, 0x6B)  # k
CONTROL, LOCK, NUM_LOCK = 4, 2, 16
for variant in sys.argv[1:]:
    x.XGrabKey(display, key, CONTROL | int(variant), root, 0, 1, 1)
    x.XSync(display, 0)
print("taken" if errors else "grabbed", flush=True)
sys.stdin.readline()
"""

ALL_LOCK_VARIANTS = ("0", "2", "16", "18")


class KeyGrabber:
    def __init__(self, xserver, variants=ALL_LOCK_VARIANTS):
        self.process = subprocess.Popen([sys.executable, "-c", GRABBER, *variants],
                                        env=xserver.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.answer = self.process.stdout.readline().strip()

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(5)


def start_tray(xserver, test):
    """trayer, an XEmbed system tray, at the top right of the screen, for
    the time of the test."""
    tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                             "pixel", "--width", "100", "--height", "30"], env=xserver.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    test.addCleanup(tray.wait, 5)
    test.addCleanup(tray.terminate)
    wait_until(lambda: '"panel"' in xserver.x(["xwininfo", "-root", "-tree"]))


def tray_icon_centre(xserver):
    """The middle of the clock's icon embedded in the tray, or None."""
    tree = xserver.x(["xwininfo", "-root", "-tree"])
    panel = tree.find('"panel"')
    if panel < 0:
        return None
    for line in tree[panel:].splitlines()[1:]:
        match = re.search(r'"Kestrova - Lumivane".*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)',
                          line)
        if match:
            w, h, x, y = map(int, match.groups())
            return x + w // 2, y + h // 2
    return None


def visible_windows(xserver):
    return set(xserver.x(["xdotool", "search", "--onlyvisible", "--name", ""],
                         check=False).split())


def shown_count(xserver, windows):
    """How many of the given windows are mapped and viewable."""
    shown = visible_windows(xserver)
    return sum(str(window) in shown for window in windows)


def new_menu(xserver, before, timeout=10):
    """Waits for a popup menu (a new window the window manager does not
    manage) and returns it; other windows mapped late are passed over."""
    def is_menu(window):
        info = xserver.x(["xwininfo", "-id", window], check=False)
        return "Override Redirect State: yes" in info
    return wait_until(lambda: next((w for w in sorted(visible_windows(xserver) - before)
                                    if is_menu(w)), None), timeout=timeout)


def press_in_menu(xserver, menu, key):
    """Presses `key` until the menu closes. A key sent the moment the menu is
    mapped can come before the menu holds the keyboard, and is then lost."""
    def pressed():
        xserver.x(["xdotool", "key", key])
        try:
            wait_until(lambda: menu not in visible_windows(xserver), timeout=2)
            return True
        except TimeoutError:
            return False
    wait_until(pressed, timeout=20)


def save_screenshot(xserver, name):
    """Keeps a screenshot for a person to look at when LUMIVANE_SCREENSHOTS
    names a folder."""
    folder = os.environ.get("LUMIVANE_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")],
                       env=xserver.env, check=True)


def read_output_until(process, pattern, timeout=15):
    """Reads the program's output until it holds a line that matches;
    returns everything read."""
    text = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stdout], [], [], 0.2)
        if ready:
            chunk = os.read(process.stdout.fileno(), 4096)
            if not chunk:
                break
            text += chunk
            if re.search(pattern, text.decode(errors="replace"), re.M):
                return text.decode(errors="replace")
    raise TimeoutError(f"no line matched {pattern!r}: {text!r}")
