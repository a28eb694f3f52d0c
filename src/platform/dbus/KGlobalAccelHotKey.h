#pragma once

#include "platform/GlobalHotKey.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

namespace lumivane {

// The global hot key through KDE Plasma's own shortcut service
// (org.kde.kglobalaccel), which KWin runs in X11 and Wayland sessions alike
// and which sees the keys whichever window has them. Plasma's portal binds
// no shortcut before Plasma 6.1 and opens the shortcut settings at every
// start, so on Plasma this serves instead of the portal. The combination
// is set as given; the service answers with the keys it assigned, none when
// another program holds them.
class KGlobalAccelHotKey final : public QObject, public IGlobalHotKey {
    Q_OBJECT

public:
    static const QString Service;

    explicit KGlobalAccelHotKey(const QDBusConnection& connection);
    ~KGlobalAccelHotKey() override;

    HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) override;
    void Unregister(int id) override;
    void SetHandler(std::function<void(int id)> handler) override { FHandler = std::move(handler); }
    HotKeyReach Reach() const override { return HotKeyReach::Everywhere; }
    void SetOutcomeHandler(std::function<void(HotKeyRegistration)> handler) override {
        FOutcomeHandler = std::move(handler);
    }

private slots:
    void OnPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    QStringList ActionId() const;

    QDBusConnection FConnection;
    std::function<void(int)> FHandler;
    std::function<void(HotKeyRegistration)> FOutcomeHandler;
    int FId = 0;
    bool FRegistered = false;
    quint64 FGeneration = 0;
};

// Qt's key code of a combination (Qt::CTRL | Qt::Key_K), as Plasma's
// shortcut service stores keys; 0 when the key has none.
int QtKeyCode(unsigned modifiers, int virtualKey);

} // namespace lumivane
