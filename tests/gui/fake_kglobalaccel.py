"""A stand-in for KDE Plasma's shortcut service (org.kde.kglobalaccel) on the
session bus, with the service's own method and signal signatures.

Driven like fake_portal.py: it prints "ready", then "bound KEY" (Qt's key
code) for each key it assigns and "unregistered" when an action goes; a
line "press" on its standard input presses every assigned action
(globalShortcutPressed, then globalShortcutReleased). With --taken every key
is held by another program: setShortcut assigns none."""

import sys

import dbus
import dbus.service
from gi.repository import GLib

from fake_service import say, serve

SERVICE = "org.kde.kglobalaccel"
INTERFACE = "org.kde.KGlobalAccel"
COMPONENT = "org.kde.kglobalaccel.Component"


class Component(dbus.service.Object):
    @dbus.service.signal(COMPONENT, signature="ssx")
    def globalShortcutPressed(self, component, action, timestamp):
        pass

    @dbus.service.signal(COMPONENT, signature="ssx")
    def globalShortcutReleased(self, component, action, timestamp):
        pass


class KGlobalAccel(dbus.service.Object):
    def __init__(self, bus, taken):
        super().__init__(bus, "/kglobalaccel")
        self.bus = bus
        self.taken = taken
        self.components = {}
        self.keys = {}  # (component, action) -> keys

    def component(self, name):
        if name not in self.components:
            path = "/component/" + "".join(c if c.isalnum() else "_" for c in name)
            self.components[name] = Component(self.bus, path)
        return self.components[name]

    @dbus.service.method(INTERFACE, in_signature="as", out_signature="")
    def doRegister(self, action_id):
        self.component(str(action_id[0]))
        self.keys.setdefault((str(action_id[0]), str(action_id[1])), [])

    @dbus.service.method(INTERFACE, in_signature="asaiu", out_signature="ai")
    def setShortcut(self, action_id, keys, flags):
        assigned = [] if self.taken else [int(k) for k in keys]
        self.keys[(str(action_id[0]), str(action_id[1]))] = assigned
        for key in assigned:
            say(f"bound {key}")
        return dbus.Array(assigned, signature="i")

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="b")
    def unregister(self, component, action):
        found = self.keys.pop((str(component), str(action)), None) is not None
        say("unregistered")
        return found

    def press(self):
        stamp = dbus.Int64(GLib.get_monotonic_time() // 1000)
        for (component, action), keys in list(self.keys.items()):
            if keys:
                self.component(component).globalShortcutPressed(component, action, stamp)
                self.component(component).globalShortcutReleased(component, action, stamp)


def main():
    def command(service, words):
        if words[:1] == ["press"]:
            service.press()
    serve(SERVICE, lambda bus: KGlobalAccel(bus, taken="--taken" in sys.argv), command)


if __name__ == "__main__":
    main()
