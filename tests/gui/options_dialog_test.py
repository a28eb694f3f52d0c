"""The options dialog on the running clock windows, driven by name through
the accessibility bus as a screen reader would. Runs under dbus-run-session:
the accessibility bus and the program live on a session bus of their own."""

import os
import subprocess
import tempfile
import unittest

from xharness import XServer, wait_until, window_config

WHITE = (255, 255, 255)


class Accessibility:
    """The accessibility bus on this session bus, and the tree of one program."""

    def __init__(self, xserver):
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=xserver.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = xserver.display
        import pyatspi  # only now: it connects to the bus when loaded
        self.pyatspi = pyatspi

    def close(self):
        self.launcher.terminate()
        self.launcher.wait(5)

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that has just gone
                pass
        return None

    def find(self, root, role, name=None, showing=False):
        """The first descendant with this role (and name), depth first."""
        def matches(node):
            if node.getRoleName() != role or (name is not None and node.name != name):
                return False
            return not showing or node.getState().contains(self.pyatspi.STATE_SHOWING)
        return self.pyatspi.findDescendant(root, matches)

    def window(self, app, name):
        for child in app:
            if child is not None and child.name == name:
                return child
        return None

    def message_box(self, app, text):
        """The open message box that says `text`."""
        for child in app:
            if child is not None and child.getRoleName() == "alert" and self.find(
                    child, "label", text):
                return child
        return None



def white_pixels(image, rect):
    return image.colours_in(rect).get(WHITE, 0)


class OptionsDialog(unittest.TestCase):
    def setUp(self):
        self.x = XServer(window_manager=True)
        self.addCleanup(self.x.close)
        self.a11y = Accessibility(self.x)
        self.addCleanup(self.a11y.close)
        self.folder = tempfile.mkdtemp(prefix="lumivane-options-")
        config = os.path.join(self.folder, "config.ini")
        with open(config, "w", encoding="utf-8") as f:
            for i, letter in enumerate("ACDE"):
                # The settings file strips one pair of quotes.
                f.write(window_config(letter, Format=f"''{letter}''", Left=20 + 100 * i, Top=20))
            f.write(window_config("B", Format="''B''", Color="clWhite", Size=30, Name="DejaVu Sans",
                                  Left=20, Top=780))
        env = dict(self.x.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(self.folder, "xdg"))
        # Opened as from the menu of window D.
        self.program = subprocess.Popen(
            [os.environ["LUMIVANE_OPTIONS_LAUNCHER"], config, "3"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop)
        self.app = wait_until(lambda: self.a11y.application(self.program.pid), timeout=20)
        self.dialog = wait_until(lambda: self.a11y.window(self.app, "Optionen"))

    def stop(self):
        self.program.terminate()
        self.program.wait(10)

    def format_field(self):
        return wait_until(lambda: self.a11y.find(self.dialog, "text", "Format:", showing=True))

    def window_b(self):
        out = self.x.x(["xdotool", "search", "--onlyvisible", "--name", "^Kestrova - Lumivane$"])
        # Window ids grow in creation order: A, B, ...
        for window in sorted(int(w) for w in out.split()):
            x, y, w, h = self.x.geometry(window)
            if y >= 700:
                return window, (x, y, w, h)
        return None

    def test_edit_a_window_and_add_the_autostart_entry(self):
        tabs = self.a11y.find(self.dialog, "page tab list")
        names = [tab.name for tab in tabs if tab.getRoleName() == "page tab"]
        self.assertEqual(names, ["Fenster A", "Fenster B", "Fenster C", "Fenster D", "Fenster E"])
        # Only the active tab's controls are showing.
        self.assertEqual(self.format_field().queryText().getText(0, -1), "'D'")

        # Another tab's format: its window shows the new text on screen.
        _, before = wait_until(self.window_b)
        white_before = wait_until(lambda: white_pixels(self.x.screenshot(), before))
        tabs[1].queryAction().doAction(0)
        field = wait_until(
            lambda: self.format_field() if self.format_field().queryText().getText(0, -1) == "'B'"
            else None)
        field.queryEditableText().setTextContents("'BBBBBB'")

        def grown():
            _, now = self.window_b()
            return now if now[2] > before[2] and white_pixels(
                self.x.screenshot(), now) > 4 * white_before else None
        wait_until(grown, timeout=10)

        # The hot key editor with real keys: Shift held still names the key
        # itself, and combinations with Alt become Ctrl with the key.
        editor = self.a11y.find(self.dialog, "text", "Short-Cut zum Ein-/Ausblenden:")
        self.assertEqual(editor.queryText().getText(0, -1), "Keine")
        dialog_window = self.x.x(["xdotool", "search", "--name", "^Optionen$"]).split()[0]
        self.x.x(["xdotool", "windowactivate", "--sync", dialog_window])
        editor.queryComponent().grabFocus()
        wait_until(lambda: editor.getState().contains(self.a11y.pyatspi.STATE_FOCUSED))
        for keys, text in (("ctrl+shift+1", "Strg+Umschalt+1"), ("ctrl+F5", "Strg+F5"),
                           ("ctrl+alt+k", "Strg+K"), ("ctrl+shift+minus", "Strg+Umschalt+-")):
            self.x.x(["xdotool", "key", keys])
            wait_until(lambda: editor.queryText().getText(0, -1) == text)

        # The autostart entry: the information, and a valid desktop file.
        button = self.a11y.find(self.dialog, "push button", "Zum Autostart hinzufügen...")
        button.queryAction().doAction(0)
        box = wait_until(lambda: self.a11y.message_box(
            self.app, "Autostart-Eintrag wurde angelegt"))
        entry = os.path.join(self.folder, "xdg", "autostart", "options_launcher.desktop")
        self.assertTrue(os.path.exists(entry))
        subprocess.run(["desktop-file-validate", entry], check=True)
        with open(entry, encoding="utf-8") as f:
            self.assertIn("Exec=" + os.environ["LUMIVANE_OPTIONS_LAUNCHER"] + "\n", f.read())
        self.a11y.find(box, "push button", "OK").queryAction().doAction(0)
        wait_until(lambda: self.a11y.message_box(
            self.app, "Autostart-Eintrag wurde angelegt") is None)


if __name__ == "__main__":
    unittest.main()
