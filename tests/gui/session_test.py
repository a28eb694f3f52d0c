"""Which display the clock draws on, chosen from the session's environment."""

import glob
import os
import shutil
import socket
import subprocess
import tempfile
import unittest

from xharness import Clock, XServer

SESSION_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")


def wayland_plugin_installed():
    return bool(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland*"))


class SessionPlatform(unittest.TestCase):
    def run_without_x11(self, **variables):
        """Runs a copy of the program in a folder of its own without X11;
        returns its exit code, its standard error and the folder."""
        folder = tempfile.mkdtemp(prefix="lumivane-session-")
        self.addCleanup(shutil.rmtree, folder)
        binary = shutil.copy(os.environ["LUMIVANE_BINARY"], folder)
        env = {k: v for k, v in os.environ.items() if k not in SESSION_VARIABLES}
        env.update(variables, XDG_CONFIG_HOME=os.path.join(folder, "xdg"))
        done = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=60)
        return done.returncode, done.stderr, folder

    def test_without_any_display_one_message_and_a_clean_end(self):
        code, stderr, folder = self.run_without_x11()
        self.assertEqual(code, 1)
        self.assertEqual(stderr.count("\n"), 1, stderr)
        self.assertIn("neither DISPLAY", stderr)
        self.assertEqual(os.listdir(folder), ["kestrova_lumivane"])

    @unittest.skipIf(wayland_plugin_installed(), "Qt's Wayland plugin is installed")
    def test_wayland_without_x11_and_without_qt_wayland_says_what_is_missing(self):
        code, stderr, _ = self.run_without_x11(WAYLAND_DISPLAY="wayland-lumivane-none",
                                               XDG_SESSION_TYPE="wayland")
        self.assertEqual(code, 1)
        self.assertEqual(stderr.count("\n"), 1, stderr)
        self.assertIn("DISPLAY is not set", stderr)
        self.assertIn("qt6-wayland", stderr)

    def test_a_wayland_session_that_offers_x11_runs_on_x11(self):
        x = XServer()
        self.addCleanup(x.close)
        clock = Clock(x, extra_env={"WAYLAND_DISPLAY": "wayland-lumivane-none",
                                    "XDG_SESSION_TYPE": "wayland"})
        self.addCleanup(clock.kill)
        self.assertEqual(len(clock.windows), 5)
        self.assertEqual(clock.terminate(), 0)
        # Qt was never asked for Wayland, not even as a first try.
        self.assertNotIn("wayland", clock.process.stdout.read().decode().lower())

    def test_a_compositor_that_never_answers_is_given_up_for_x11(self):
        # A socket that takes the connection and never answers: a compositor
        # that hangs while the session starts.
        folder = tempfile.mkdtemp(prefix="lumivane-hung-")
        self.addCleanup(shutil.rmtree, folder)
        hung = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(hung.close)
        path = os.path.join(folder, "wayland-hung")
        hung.bind(path)
        hung.listen(4)
        x = XServer()
        self.addCleanup(x.close)
        clock = Clock(x, extra_env={"WAYLAND_DISPLAY": path, "XDG_SESSION_TYPE": "wayland"})
        self.addCleanup(clock.kill)
        self.assertEqual(len(clock.windows), 5)
        self.assertEqual(clock.terminate(), 0)
        output = clock.process.stdout.read().decode()
        self.assertIn("compositor did not answer within 2 seconds; the clock runs on X11", output)


if __name__ == "__main__":
    unittest.main()
