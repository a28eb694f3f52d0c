#pragma once

#include <QDBusConnection>

namespace lumivane {

// The session bus if one is running. Unlike QDBusConnection::sessionBus()
// this never starts a bus of its own (libdbus does so for X11 clients that
// find none), which would leave a daemon behind and could hold nobody to
// talk to anyway. Not connected when there is none.
QDBusConnection RunningSessionBus();

} // namespace lumivane
