#include "platform/dbus/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <atomic>

namespace lumivane {

namespace {

constexpr uint kOtherFailure = 2;
// The portal may ask the user first (a dialog that binds a shortcut), so
// the call itself answers at once but the Response may take long.
constexpr int kCallTimeoutMs = 10000;

QString NextToken() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("lumivane%1").arg(++counter);
}

// Where the portal puts the Request object for a token: the caller's unique
// name without its colon, dots as underscores.
QString RequestPath(const QDBusConnection& connection, const QString& token) {
    QString sender = connection.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

} // namespace

PortalRequest::PortalRequest(const QDBusConnection& connection, QDBusMessage call, Handler handler,
                             QObject* parent)
    : QObject(parent), FConnection(connection), FHandler(std::move(handler)) {
    const QString token = NextToken();
    FPath = RequestPath(FConnection, token);
    FConnection.connect(QString(), FPath, QStringLiteral("org.freedesktop.portal.Request"),
                        QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
    QList<QVariant> arguments = call.arguments();
    QVariantMap options = arguments.isEmpty() ? QVariantMap() : arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(FConnection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (finished->isError())
                    Finish(kOtherFailure, {});
            });
}

void PortalRequest::OnResponse(uint response, const QVariantMap& results) {
    Finish(response, results);
}

void PortalRequest::Finish(uint response, const QVariantMap& results) {
    if (!FHandler)
        return;
    FConnection.disconnect(QString(), FPath, QStringLiteral("org.freedesktop.portal.Request"),
                           QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
    Handler handler = std::move(FHandler);
    FHandler = nullptr;
    handler(response, results);
    deleteLater();
}

} // namespace lumivane
