#pragma once

#include "platform/GlobalHotKey.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <string>

class QDBusPendingCallWatcher;

namespace lumivane {

// "CTRL+SHIFT+k": a combination as a desktop shortcut trigger (the XDG
// shortcuts format that the portal's preferred_trigger takes); empty when
// the key has no name.
std::string PortalTrigger(unsigned modifiers, int virtualKey);

// The global hot key through the XDG desktop portal's GlobalShortcuts
// interface, which Wayland desktops offer where a program cannot grab keys
// itself. Whether the session's portal offers it is asked once, without
// waiting; until the answer, and for good when there is none or it binds
// nothing, the given service (the X11 grab) serves. Each combination is bound in a session of
// its own, as the portal binds a session's shortcuts only once.
class PortalGlobalHotKey final : public QObject, public IGlobalHotKey {
    Q_OBJECT

public:
    // `appId` names the program's installed desktop entry; the portal is
    // told it before anything else on `connection`, which should be a
    // connection of its own (PortalSessionBus).
    PortalGlobalHotKey(const QDBusConnection& connection, std::unique_ptr<IGlobalHotKey> fallback,
                       const QString& appId);
    ~PortalGlobalHotKey() override;

    HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) override;
    void Unregister(int id) override;
    void SetHandler(std::function<void(int id)> handler) override;
    HotKeyReach Reach() const override;
    void SetReachHandler(std::function<void(HotKeyReach)> handler) override;
    void SetOutcomeHandler(std::function<void(HotKeyRegistration)> handler) override;

private slots:
    void OnActivated(const QDBusMessage& message);

private:
    enum class State { Asking, Portal, NoPortal };

    void AskVersion();
    void OnVersion(QDBusPendingCallWatcher* call);
    void Bind();
    void BindInSession(quint64 generation, const QString& session);
    void CloseSession();
    void FallBack();

    QDBusConnection FConnection;
    std::unique_ptr<IGlobalHotKey> FFallback;
    State FState = State::Asking;
    std::function<void(int)> FHandler;
    std::function<void(HotKeyReach)> FReachHandler;
    std::function<void(HotKeyRegistration)> FOutcomeHandler;

    // The combination wanted; no trigger while none is.
    int FId = 0;
    unsigned FModifiers = 0;
    int FVirtualKey = 0;
    std::string FTrigger;
    // Counts the bindings made, so that answers for a replaced one are
    // dropped; the session of the current one once the portal made it.
    quint64 FGeneration = 0;
    QString FSession;
};

} // namespace lumivane
