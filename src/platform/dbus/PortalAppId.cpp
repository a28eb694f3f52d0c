/*
 * Sends the portal one call naming the application and returns the pending reply, leaving the
 * waiting and the handling of errors to the caller.
 */
#include "platform/dbus/PortalAppId.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace lumivane {

QDBusPendingCall RegisterAppId(const QDBusConnection& connection, const QString& appId,
                               int timeoutMs) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    // The empty options map is still part of the method's signature and cannot be left out.
    call << appId << QVariantMap();
    return connection.asyncCall(call, timeoutMs);
}

} // namespace lumivane
