"""A headless sway (wlroots) session for window tests on Wayland.

sway refuses to run as root: run as root, the session belongs to a
temporary user made for it (and removed afterwards); otherwise to the user
running the tests. The session has a runtime folder of its own (mode 0700)
and, unless asked for, no XWayland; screenshots come from grim."""

import glob
import json
import os
import pwd
import shutil
import subprocess
import tempfile

from waylandclient import Connection
from xharness import Image, wait_until

WIDTH, HEIGHT = 1280, 800


def available():
    return all(shutil.which(tool) for tool in ("sway", "swaymsg", "grim"))


class SwaySession:
    def __init__(self, xwayland=False):
        self.user = None
        if os.geteuid() == 0:
            self.user = f"lvsway{os.getpid()}"
            subprocess.run(["useradd", "-M", "-s", "/usr/sbin/nologin", self.user], check=True,
                           capture_output=True)
        self.runtime = tempfile.mkdtemp(prefix="lumivane-sway-")
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "sway.conf")
        with open(config, "w") as f:
            f.write(f"xwayland {'enable' if xwayland else 'disable'}\n"
                    f"output HEADLESS-1 resolution {WIDTH}x{HEIGHT} bg #336699 solid_color\n"
                    "seat seat0 fallback true\n")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime,
               "HOME": self.runtime, "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        demote = None
        if self.user:
            entry = pwd.getpwnam(self.user)
            os.chown(self.runtime, entry.pw_uid, entry.pw_gid)
            os.chown(config, entry.pw_uid, entry.pw_gid)

            def demote():
                os.setgid(entry.pw_gid)
                os.setgroups([])
                os.setuid(entry.pw_uid)
        self.log = open(os.path.join(self.runtime, "sway.log"), "w")
        self.process = subprocess.Popen(["sway", "-c", config], env=env, preexec_fn=demote,
                                        stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY="wayland-1")
        for name in ("DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"):
            self.env.pop(name, None)
        try:
            wait_until(lambda: os.path.exists(os.path.join(self.runtime, "wayland-1"))
                       and glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock")), timeout=20)
            self.env["SWAYSOCK"] = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))[0]
            # The output is there once the compositor answers for it.
            wait_until(lambda: self.outputs(), timeout=20)
            if xwayland:
                self._open_xwayland()
        except BaseException:
            self.close()
            raise

    def _open_xwayland(self):
        """Sets DISPLAY to the session's X server and lets this user in."""
        answer = os.path.join(self.runtime, "display")
        me = pwd.getpwuid(os.geteuid()).pw_name
        self.swaymsg("exec", f"xhost +si:localuser:{me} >/dev/null && echo $DISPLAY > {answer}")

        def display():
            if not os.path.exists(answer):
                return None
            with open(answer) as f:
                return f.read().strip()
        self.env["DISPLAY"] = wait_until(display, timeout=20)

    def connect(self):
        return Connection(self.env)

    def swaymsg(self, *args):
        out = subprocess.run(["swaymsg", "-r", *args], env=self.env, capture_output=True,
                             text=True, timeout=20)
        return json.loads(out.stdout) if out.returncode == 0 else None

    def outputs(self):
        return [o for o in self.swaymsg("-t", "get_outputs") or [] if o.get("active")]

    def _views(self):
        def walk(node):
            yield node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                yield from walk(child)
        return [node for node in walk(self.swaymsg("-t", "get_tree") or {})
                if node.get("type") in ("con", "floating_con")]

    def focused_app(self):
        """The app_id of the window with the keyboard focus, or None."""
        return next((node.get("app_id") for node in self._views() if node.get("focused")), None)

    def window_apps(self):
        """The app_id of every window (not layer surfaces)."""
        return [node.get("app_id") for node in self._views()]

    def screenshot(self):
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, check=True,
                              capture_output=True, timeout=20).stdout
        return Image.from_ppm(data)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        if self.user:
            # The user goes once its last process (sway's background helper)
            # has ended, which follows sway's end.
            try:
                wait_until(lambda: subprocess.run(["userdel", self.user],
                                                  capture_output=True).returncode in (0, 6),
                           timeout=10, interval=0.2)
            except TimeoutError:
                pass
