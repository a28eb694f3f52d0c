/*
 * Looks for signs of a running session bus in the environment before letting Qt connect, and opens
 * the separate portal connection only once the shared one has proved connected.
 */
#include "platform/dbus/SessionBus.h"

#include <QFileInfo>
#include <QString>

namespace lumivane {

QDBusConnection RunningSessionBus() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool announced = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                           (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + "/bus"));
    // Nothing here opens a connection under this name, so the returned object reports itself as
    // not connected.
    if (!announced)
        return QDBusConnection(QStringLiteral("lumivane-no-session-bus"));
    return QDBusConnection::sessionBus();
}

QDBusConnection PortalSessionBus() {
    const QDBusConnection shared = RunningSessionBus();
    if (!shared.isConnected())
        return shared;
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("lumivane-portal"));
}

} // namespace lumivane
