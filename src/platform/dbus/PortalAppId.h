#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>

namespace lumivane {

// Tells the desktop portal which installed application the program is
// (`appId`, the name of its desktop entry without ".desktop"), where the
// portal asks programs outside a sandbox to say so: desktops that bind
// shortcuts only for a known application discard a nameless caller's
// request. The portal takes this only before the connection's first other
// call to it, so the caller waits for the answer (an error where it has no
// such registry) before calling it again.
QDBusPendingCall RegisterAppId(const QDBusConnection& connection, const QString& appId,
                               int timeoutMs);

} // namespace lumivane
