#include "platform/dbus/SessionBus.h"

#include <QFileInfo>
#include <QString>

namespace lumivane {

QDBusConnection RunningSessionBus() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool announced = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                           (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + "/bus"));
    if (!announced)
        return QDBusConnection(QStringLiteral("lumivane-no-session-bus"));
    return QDBusConnection::sessionBus();
}

} // namespace lumivane
