"""A stand-in for the XDG desktop portal's GlobalShortcuts interface on the
session bus, with the interface's own method and signal signatures, for
desktops whose real portal cannot run in a test.

Driven through its standard streams: it prints "ready", then "bound
TRIGGER" for each shortcut bound and "closed" for each session closed; a
line "press TRIGGER" on its standard input activates the shortcut bound to
that trigger (Activated, then Deactivated). With --decline it answers every
BindShortcuts as a user who said no (response 1).

With --gnome48 it answers as GNOME 48's portal does: it offers the host
application registry, where a program outside a sandbox names its
application id before its first other call to the portal ("registered ID"
is printed), discards the shortcuts of a caller without an application id
(response 2, nothing bound), and answers a binding the user confirmed with
response 2 and the bound shortcuts. --installed=ID,... lists the desktop
entries installed (by default org.kestrova.Lumivane); an id without one is
refused."""

import sys

import dbus
import dbus.service
from gi.repository import GLib

from fake_service import say, serve

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
REGISTRY = "org.freedesktop.host.portal.Registry"


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.path = path
        self.portal = portal
        self.shortcuts = []  # (id, trigger)

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()
        say("closed")


class Portal(dbus.service.Object):
    def __init__(self, bus, decline, gnome48=False, installed=()):
        super().__init__(bus, PATH)
        self.bus = bus
        self.decline = decline
        self.gnome48 = gnome48
        self.installed = set(installed)
        self.sessions = {}
        self.app_ids = {}  # sender: application id
        self.callers = set()  # senders that made a call other than Register

    def called(self, sender):
        self.callers.add(sender)

    def respond(self, sender, options, response, results):
        """Answers through a Request object on the path the caller named,
        after the method call itself has returned."""
        token = str(options["handle_token"])
        path = f"{PATH}/request/{sender_part(sender)}/{token}"
        request = Request(self.bus, path)

        def answer():
            request.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False
        GLib.idle_add(answer)
        return dbus.ObjectPath(path)

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        self.called(sender)
        token = str(options["session_handle_token"])
        path = f"{PATH}/session/{sender_part(sender)}/{token}"
        self.sessions[path] = Session(self.bus, path, self)
        return self.respond(sender, options, 0, {"session_handle": dbus.String(path)})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session_handle, shortcuts, parent_window, options, sender):
        self.called(sender)
        session = self.sessions.get(str(session_handle))
        if session is None or self.decline:
            return self.respond(sender, options, 1 if self.decline else 2, {})
        if self.gnome48 and sender not in self.app_ids:
            say("discarded: no application id")
            return self.respond(sender, options, 2, {})
        bound = []
        for shortcut_id, properties in shortcuts:
            trigger = str(properties.get("preferred_trigger", ""))
            session.shortcuts.append((str(shortcut_id), trigger))
            bound.append(dbus.Struct((shortcut_id, dbus.Dictionary(
                {"description": properties.get("description", ""),
                 "trigger_description": trigger}, signature="sv")), signature="sa{sv}"))
            say(f"bound {trigger}")
        return self.respond(sender, options, 2 if self.gnome48 else 0,
                            {"shortcuts": dbus.Array(bound, signature="(sa{sv})")})

    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="",
                         sender_keyword="sender")
    def Register(self, app_id, options, sender):
        if not self.gnome48:
            raise dbus.exceptions.DBusException(
                "no such interface", name="org.freedesktop.DBus.Error.UnknownMethod")
        if sender in self.callers or sender in self.app_ids:
            raise dbus.exceptions.DBusException(
                "Connection already associated with an application ID",
                name="org.freedesktop.portal.Error.Failed")
        if str(app_id) not in self.installed:
            raise dbus.exceptions.DBusException(
                f"no desktop entry {app_id}", name="org.freedesktop.portal.Error.Failed")
        self.app_ids[sender] = str(app_id)
        say(f"registered {app_id}")

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v",
                         sender_keyword="sender")
    def Get(self, interface, name, sender=None):
        self.called(sender)
        if interface == SHORTCUTS and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.InvalidArgs")

    def press(self, trigger):
        for path, session in self.sessions.items():
            for shortcut_id, bound in session.shortcuts:
                if bound == trigger:
                    stamp = dbus.UInt64(GLib.get_monotonic_time() // 1000)
                    self.Activated(dbus.ObjectPath(path), shortcut_id, stamp, {})
                    self.Deactivated(dbus.ObjectPath(path), shortcut_id, stamp, {})


def main():
    def command(portal, words):
        if words[:1] == ["press"]:
            portal.press(words[1])
    installed = ["org.kestrova.Lumivane"]
    for argument in sys.argv[1:]:
        if argument.startswith("--installed="):
            installed = [i for i in argument.split("=", 1)[1].split(",") if i]
    serve(SERVICE, lambda bus: Portal(bus, decline="--decline" in sys.argv,
                                      gnome48="--gnome48" in sys.argv, installed=installed),
          command)


if __name__ == "__main__":
    main()
