#pragma once

#include <QDBusConnection>

namespace lumivane {

// The session bus if one is running. Unlike QDBusConnection::sessionBus()
// this never starts a bus of its own (libdbus does so for X11 clients that
// find none), which would leave a daemon behind and could hold nobody to
// talk to anyway. Not connected when there is none.
QDBusConnection RunningSessionBus();

// A connection of the program's own to the running session bus, for the
// desktop portal: the portal takes a program's application id only before
// that connection's first call to it, which Qt's own desktop services may
// already have made on the shared connection. Not connected when no bus
// runs.
QDBusConnection PortalSessionBus();

} // namespace lumivane
