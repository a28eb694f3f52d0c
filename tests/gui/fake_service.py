"""What the stand-ins for desktop services on the session bus share: the bus
name taken, "ready" printed, and each line of standard input handed to the
service until it closes."""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib


def say(line):
    print(line, flush=True)


def serve(bus_name, make_service, on_command):
    """Runs the service that make_service(bus) makes under bus_name;
    on_command(service, words) gets each input line split into words."""
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = make_service(bus)
    name = dbus.service.BusName(bus_name, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        on_command(service, line.split())
        return True
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("ready")
    loop.run()
    del name
