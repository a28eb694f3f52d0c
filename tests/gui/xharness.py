"""A real X server, real input and the real clock program for window tests.

Xvfb runs on a free display; openbox (or another window manager a test
names) is started for the cases that need one; xdotool moves the mouse;
import takes screenshots."""

import atexit
import ctypes
import glob
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
from datetime import datetime
from zoneinfo import ZoneInfo

TITLE = "Kestrova - Lumivane"

# How each window manager runs on a bare X server: xfwm4 and KWin want a
# D-Bus session, KWin without compositing (Xvfb has no OpenGL to speak of).
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], {}),
    "xfwm4": (["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"], {}),
    "kwin": (["dbus-run-session", "--", "kwin_x11", "--replace"], {"KWIN_COMPOSE": "N"}),
}


def run(args, env=None, check=True):
    return subprocess.run(args, env=env, check=check, capture_output=True, text=True).stdout


class XServer:
    """`window_manager` is False, True (openbox) or a name of WINDOW_MANAGERS."""

    def __init__(self, window_manager=False, width=1280, height=960):
        read_fd, write_fd = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        # Run inside a Wayland desktop, the clock would take that instead.
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.wm = None
        if window_manager:
            self.start_window_manager("openbox" if window_manager is True else window_manager)

    def start_window_manager(self, name="openbox"):
        command, env = WINDOW_MANAGERS[name]
        # A session of its own, so that the D-Bus session it may bring ends
        # with it.
        self.wm = subprocess.Popen(command, env=dict(self.env, **env), start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK" in self.x(["xprop", "-root"]), timeout=30)

    def x(self, args, check=True):
        return run(args, env=self.env, check=check)

    def start_compositor(self):
        """Starts xcompmgr and waits until it owns the compositing
        selection, which is what programs look for."""
        self.compositor = subprocess.Popen(["xcompmgr"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: selection_owned(self.display, "_NET_WM_CM_S0"))

    def close(self):
        if self.wm and self.wm.poll() is None:
            os.killpg(self.wm.pid, signal.SIGTERM)
            self.wm.wait(5)
        for process in (getattr(self, "compositor", None), self.process):
            if process:
                process.terminate()
                process.wait(5)

    def screenshot(self):
        """The screen as rows of (r, g, b) tuples."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              check=True, capture_output=True).stdout
        return Image.from_ppm(data)

    def window_under(self, x, y):
        out = self.x(["xdotool", "mousemove", str(x), str(y), "getmouselocation", "--shell"])
        return int(dict(line.split("=", 1) for line in out.split())["WINDOW"])

    def geometry(self, window):
        out = self.x(["xdotool", "getwindowgeometry", "--shell", str(window)])
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def drag(self, window, start, delta, button=1):
        """Presses `button` at `start`, moves by `delta` and releases, waiting
        for the window to follow at each step instead of for fixed times."""
        x, y = start
        origin = self.geometry(window)[:2]
        self.x(["xdotool", "mousemove", str(x), str(y), "mousedown", str(button)])
        # The press may still be on its way when a motion is sent, and a
        # window manager may take a moment to start its move: keep nudging
        # the pointer by a pixel until the window is where it should be.
        wanted = (origin[0] + delta[0], origin[1] + delta[1])

        def reached(target, done):
            reached.nudge ^= 1
            self.x(["xdotool", "mousemove", str(target[0] + reached.nudge), str(target[1])])
            return done(self.geometry(window)[:2])
        reached.nudge = 0
        try:
            wait_until(lambda: reached((x + delta[0] // 2, y + delta[1] // 2),
                                       lambda at: at != origin), timeout=15, interval=0.05)
            wait_until(lambda: reached((x + delta[0], y + delta[1]),
                                       lambda at: all(abs(a - b) <= 2 for a, b in
                                                      zip(at, wanted))), timeout=15, interval=0.05)
        finally:
            self.x(["xdotool", "mouseup", str(button)])


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @staticmethod
    def from_ppm(data):
        parts = data.split(maxsplit=4)
        assert parts[0] == b"P6" and parts[3] == b"255", parts[:4]
        width, height = int(parts[1]), int(parts[2])
        raster = parts[4][: width * height * 3]
        return Image(width, height, raster)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i: i + 3])

    def region(self, rect):
        """The pixels of the rectangle (x, y, w, h), row by row."""
        x0, y0, w, h = rect
        return [self.pixel(x, y) for y in range(max(0, y0), min(self.height, y0 + h))
                for x in range(max(0, x0), min(self.width, x0 + w))]

    def colours_in(self, rect):
        """How often each colour occurs in the rectangle (x, y, w, h)."""
        x0, y0, w, h = rect
        counts = {}
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                c = self.pixel(x, y)
                counts[c] = counts.get(c, 0) + 1
        return counts


def scratch_folder(prefix):
    """A folder of this test run's own, removed when the run ends: each one
    holds a copy of the program, and thousands of runs would fill the disk."""
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    return folder


class Clock:
    """The clock program, copied into a folder of its own. Given a config, the
    copy is a portable one and keeps its config.ini beside itself; without
    one it keeps it in the user's folder, here folder/xdg/kestrova-lumivane."""

    def __init__(self, xserver, config=None, folder=None, extra_env=None, wrapper=(),
                 wait_for_windows=True):
        self.xserver = xserver
        self.folder = folder or scratch_folder("lumivane-gui-")
        self.binary = os.path.join(self.folder, "kestrova_lumivane")
        if not os.path.exists(self.binary):
            shutil.copy(os.environ["LUMIVANE_BINARY"], self.binary)
        xdg = os.path.join(self.folder, "xdg")
        self.config_path = os.path.join(self.folder, "config.ini")
        if config is not None:
            with open(self.config_path, "w", encoding="utf-8") as f:
                f.write(config)
        elif not os.path.exists(self.config_path):
            self.config_path = os.path.join(xdg, "kestrova-lumivane", "config.ini")
        env = dict(xserver.env, XDG_CONFIG_HOME=xdg)
        env.update(extra_env or {})
        self.process = subprocess.Popen(list(wrapper) + [self.binary], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if wait_for_windows:
            self.windows = wait_until(self._clock_windows, timeout=15)

    def _clock_windows(self):
        return clock_windows(self.xserver)

    def terminate(self, sig=signal.SIGTERM, timeout=15):
        self.process.send_signal(sig)
        self.process.wait(timeout)
        return self.process.returncode

    def config(self):
        with open(self.config_path, encoding="utf-8") as f:
            return f.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


class LineCollector:
    """Reads a text stream on a thread of its own, so that a test can wait
    for what a program prints without blocking on it."""

    def __init__(self, stream):
        self._lines = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            with self._lock:
                self._lines.append(line)

    def text(self):
        with self._lock:
            return "".join(self._lines)


class _Cookie(ctypes.Structure):
    _fields_ = [("sequence", ctypes.c_uint)]


class _Reply(ctypes.Structure):
    """The head of an InternAtom or GetSelectionOwner reply: both carry
    one 32-bit value (the atom, the owner) after the common header."""
    _fields_ = [("response_type", ctypes.c_uint8), ("pad", ctypes.c_uint8),
                ("sequence", ctypes.c_uint16), ("length", ctypes.c_uint32),
                ("value", ctypes.c_uint32)]


def _xcb():
    """libxcb through ctypes, with the few requests the tests send."""
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    xcb.xcb_flush.argtypes = [ctypes.c_void_p]
    xcb.xcb_intern_atom.restype = _Cookie
    xcb.xcb_intern_atom.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint16,
                                    ctypes.c_char_p]
    xcb.xcb_get_selection_owner.restype = _Cookie
    xcb.xcb_get_selection_owner.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
    xcb.xcb_send_event.restype = _Cookie
    xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32,
                                   ctypes.c_uint32, ctypes.c_char_p]
    for reply in ("xcb_intern_atom_reply", "xcb_get_selection_owner_reply"):
        getattr(xcb, reply).restype = ctypes.POINTER(_Reply)
        getattr(xcb, reply).argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
    return xcb


def _reply_value(reply):
    if not reply:
        return 0
    result = reply.contents.value
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]
    libc.free(reply)
    return result


class _XcbConnection:
    def __init__(self, display):
        self.xcb = _xcb()
        self.connection = self.xcb.xcb_connect(display.encode(), None)

    def __enter__(self):
        return self if not self.xcb.xcb_connection_has_error(self.connection) else None

    def __exit__(self, *_):
        self.xcb.xcb_disconnect(self.connection)

    def atom(self, name):
        return _reply_value(self.xcb.xcb_intern_atom_reply(
            self.connection,
            self.xcb.xcb_intern_atom(self.connection, 0, len(name), name.encode()), None))


def selection_owned(display, name):
    """Whether an X selection has an owner, asked through libxcb."""
    with _XcbConnection(display) as x:
        if not x:
            return False
        return _reply_value(x.xcb.xcb_get_selection_owner_reply(
            x.connection, x.xcb.xcb_get_selection_owner(x.connection, x.atom(name)), None)) != 0


def send_root_message(xserver, name, *values):
    """Asks the window manager for something by a client message to the
    root window, as pagers and desktop panels do (_NET_SHOWING_DESKTOP)."""
    root = int(re.search(r"Window id: (0x[0-9a-f]+)",
                         xserver.x(["xwininfo", "-root"])).group(1), 16)
    with _XcbConnection(xserver.display) as x:
        # A ClientMessage of format 32 to the root window.
        event = struct.pack("=BBHII5I", 33, 32, 0, root, x.atom(name),
                            *(list(values) + [0] * (5 - len(values))))
        substructure = (1 << 19) | (1 << 20)
        x.xcb.xcb_send_event(x.connection, 0, root, substructure, event)
        x.xcb.xcb_flush(x.connection)


class FeedServer:
    """The feed tests' HTTP server (tests/feed/server) on 127.0.0.1, for as
    long as this object lives."""

    SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "feed", "server",
                          "feed_server.py")

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, self.SCRIPT], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[0])
        self.marks = tempfile.mkdtemp(prefix="lumivane-marks-")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def mark(self, name):
        """A file that the silent paths make when they fall silent (mark=...)."""
        return os.path.join(self.marks, name)

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)
        self.process.stdout.close()
        shutil.rmtree(self.marks, ignore_errors=True)


def screen_text(xserver, rect):
    """The text that OCR reads in the rectangle (x, y, w, h) of the screen."""
    x, y, w, h = rect
    png = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "png:-"],
                         env=xserver.env, check=True, capture_output=True).stdout
    return subprocess.run(["tesseract", "stdin", "stdout", "--psm", "7"], input=png,
                          check=True, capture_output=True).stdout.decode()


def shows_time_of(xserver, window, zone):
    """Whether OCR reads in the window the hours and minutes "HH:MM" that a
    clock in `zone` shows now (a second either side, for a minute's end
    while the screen is read)."""
    taken = time.time()
    found = re.search(r"(\d\d):(\d\d)", screen_text(xserver, xserver.geometry(window)))
    return found is not None and f"{found.group(1)}:{found.group(2)}" in {
        datetime.fromtimestamp(taken + d, ZoneInfo(zone)).strftime("%H:%M") for d in (-1, 1)}


def frozen_clock(moment):
    """The environment that stops the program's wall clock at `moment` (an
    aware datetime) with libfaketime, so that what it shows depends on
    nothing but what a test changes. Its timers go by the monotonic clock,
    which keeps running: the ticks go on, each showing the same moment."""
    library = glob.glob("/usr/lib/*/faketime/libfaketimeMT.so.1")
    if not library:
        raise FileNotFoundError("libfaketime is not installed")
    # Seconds since the epoch, not a date: libfaketime reads its setting
    # again now and then, and a date would then be read in whatever zone
    # the process has by that time.
    return {"LD_PRELOAD": library[0], "DONT_FAKE_MONOTONIC": "1", "FAKETIME_FMT": "%s",
            "FAKETIME": str(int(moment.timestamp()))}


def wait_until(condition, timeout=10, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("condition not met in time")
        time.sleep(interval)


def window_config(letter, **keys):
    options = {k: v for k, v in keys.items() if k not in ("Left", "Top")}
    text = f"[Options_form{letter}]\n" + "".join(f"{k}={v}\n" for k, v in options.items())
    position = {k: keys[k] for k in ("Left", "Top") if k in keys}
    if position:
        text += f"[Position_form{letter}]\n" + "".join(f"{k}={v}\n" for k, v in position.items())
    return text


def clock_windows(xserver):
    """The five clock windows shown, A to E, or None while not all are."""
    out = xserver.x(["xdotool", "search", "--onlyvisible", "--name", "^" + TITLE + "$"],
                    check=False)
    ids = sorted(int(w) for w in out.split())
    # Window ids grow in creation order: A to E.
    return ids if len(ids) == 5 else None


def text_bounds(image, rect, colour):
    """The smallest rectangle (left, top, right, bottom) of the screen's
    pixels of the colour inside `rect`, or None where none are."""
    x0, y0, w, h = rect
    xs, ys = [], []
    for y in range(max(0, y0), min(image.height, y0 + h)):
        for x in range(max(0, x0), min(image.width, x0 + w)):
            if image.pixel(x, y) == colour:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def space_beside_text(xserver, window, colour):
    """How much wider and higher the window is than its text in `colour`,
    with its geometry: ((width, height), geometry), or None while no text
    of the colour shows."""
    rect = xserver.geometry(window)
    bounds = text_bounds(xserver.screenshot(), rect, colour)
    if bounds is None:
        return None
    return (rect[2] - (bounds[2] - bounds[0] + 1), rect[3] - (bounds[3] - bounds[1] + 1)), rect


def sized_by_tick(xserver, window, colour):
    """The window's geometry once a tick has sized it to its text, else
    None: a tick leaves 100 pixels beside the text, the window's creation 15
    (with the letters' side bearings, about 115 and 30)."""
    found = space_beside_text(xserver, window, colour)
    return found and found[0][0] >= 70 and found[1]


def pixel_changes(xserver, window, count, timeout=15):
    """Screenshots of the window as it is and after each of its next `count`
    changes, as its ticks show them."""
    frames = []

    def changed():
        shot = xserver.screenshot()
        pixels = shot.region(xserver.geometry(window))
        if not frames or frames[-1][1] != pixels:
            frames.append((shot, pixels))
        return len(frames) > count
    wait_until(changed, timeout=timeout)
    return [shot for shot, _ in frames]


def text_pixel(image, rect, colour):
    """A point in the rectangle that shows the colour, one inside a stroke."""
    x0, y0, w, h = rect
    for y in range(y0 + 2, y0 + h - 2):
        for x in range(x0 + 2, x0 + w - 2):
            if all(image.pixel(x + dx, y + dy) == colour for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
                return x, y
    raise AssertionError("no text pixel found")


def shown_text_pixel(xserver, rect, colour):
    """A text pixel of that colour on the screen now, or None: for waiting
    until a window's text has been drawn."""
    try:
        return text_pixel(xserver.screenshot(), rect, colour)
    except AssertionError:
        return None


def can_mount_privately():
    if os.geteuid() != 0:
        return False
    folder = tempfile.mkdtemp(prefix="lumivane-mount-")
    try:
        return subprocess.run(["unshare", "-m", "mount", "--bind", folder, folder],
                              capture_output=True).returncode == 0
    finally:
        os.rmdir(folder)
