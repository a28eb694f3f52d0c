#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace lumivane {

// One call to an XDG desktop portal that answers through a Request object:
// the answer is the Request's Response signal, on a path that the caller
// names in advance (handle_token), so the signal is subscribed to before the
// call leaves and cannot be missed. The handler runs once, with the
// response code (0 success, 1 cancelled by the user, 2 other failure) and
// the results; a call that fails outright gives code 2.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(uint response, const QVariantMap& results)>;

    // Sends `call` (its options map must be its last argument) with a
    // handle_token of its own added to that map.
    PortalRequest(const QDBusConnection& connection, QDBusMessage call, Handler handler,
                  QObject* parent = nullptr);

private slots:
    void OnResponse(uint response, const QVariantMap& results);

private:
    void Finish(uint response, const QVariantMap& results);

    QDBusConnection FConnection;
    QString FPath;
    Handler FHandler;
};

} // namespace lumivane
