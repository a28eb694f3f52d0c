/*
 * Claims one key combination from KDE's shortcut service over D-Bus and calls the handler when the
 * service reports a press. Register queues two messages and returns Registered at once; the real
 * verdict comes with the setShortcut reply, and a refusal goes to the outcome handler as Taken.
 * FGeneration moves on whenever a combination is claimed or released, which is how a late reply
 * for an older one is told apart. Replies and presses arrive only while the thread's event loop
 * runs.
 */
#include "platform/dbus/KGlobalAccelHotKey.h"

#include "common/ProgramIdentity.h"
#include "platform/dbus/VirtualKeyToQtKey.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace lumivane {

namespace {

const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString kComponent = QString::fromUtf8(kProgramFolderName);
const QString kAction = QStringLiteral("hide-show-clock-windows");
// setShortcut: set the keys given, not those the service kept from before.
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(KGlobalAccelHotKey::Service, kPath, kInterface, method);
}

} // namespace

const QString KGlobalAccelHotKey::Service = QStringLiteral("org.kde.kglobalaccel");

// 0 serves as the failure value that Register tests for. When QtKeyCombination yields Ctrl and K,
// the result is 0x04000000 | 0x4B = 0x0400004B.
int QtKeyCode(unsigned modifiers, int virtualKey) {
    const QKeyCombination key = QtKeyCombination(modifiers, virtualKey);
    return key.key() == Qt::Key_unknown ? 0 : key.toCombined();
}

KGlobalAccelHotKey::KGlobalAccelHotKey(const QDBusConnection& connection)
    : FConnection(connection) {
    // The service tells each press on the component's own object; which
    // process sends it differs between Plasma versions, so any sender counts.
    FConnection.connect(QString(), QString(), kComponentInterface,
                        QStringLiteral("globalShortcutPressed"), this,
                        SLOT(OnPressed(QString, QString, qlonglong)));
}

KGlobalAccelHotKey::~KGlobalAccelHotKey() {
    // Passing the current id meets Unregister's id check, and nothing is sent when no combination
    // is held.
    Unregister(FId);
}

// The order matters: two identifiers, then their two display texts. The identifiers must equal
// those that Unregister sends and OnPressed compares.
QStringList KGlobalAccelHotKey::ActionId() const {
    return {kComponent, kAction, QString::fromUtf8(kProgramTitle),
            QStringLiteral("Uhrfenster ein- und ausblenden")};
}

HotKeyRegistration KGlobalAccelHotKey::Register(int id, unsigned modifiers, int virtualKey) {
    // The old combination goes before the new key is checked, so after UnknownKey nothing is
    // bound.
    Unregister(FId);
    const int key = QtKeyCode(modifiers, virtualKey);
    if (!key)
        return HotKeyRegistration::UnknownKey;
    FId = id;
    FRegistered = true;
    const quint64 generation = ++FGeneration;
    QDBusMessage doRegister = Call(QStringLiteral("doRegister"));
    doRegister << ActionId();
    // Sent first because the service must know the action before it is given keys; messages on one
    // connection keep their order.
    FConnection.send(doRegister);
    QDBusMessage setShortcut = Call(QStringLiteral("setShortcut"));
    setShortcut << ActionId() << QVariant::fromValue(QList<int>{key})
                << uint(kSetPresent | kNoAutoloading);
    auto* watcher = new QDBusPendingCallWatcher(FConnection.asyncCall(setShortcut), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, key](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QList<int>> reply = *call;
                // Say combination 1 is replaced before its reply arrives: FGeneration has moved
                // past the captured number, so that refusal cannot release combination 2.
                if (generation != FGeneration) // released or replaced since
                    return;
                // The service assigns no key that another program holds.
                if (reply.isError() || !reply.value().contains(key)) {
                    // Released before the handler runs, so a handler that registers another
                    // combination at once starts from a clear state.
                    Unregister(FId);
                    if (FOutcomeHandler)
                        FOutcomeHandler(HotKeyRegistration::Taken);
                }
            });
    return HotKeyRegistration::Registered;
}

void KGlobalAccelHotKey::Unregister(int id) {
    if (id != FId || !FRegistered)
        return;
    FRegistered = false;
    // Makes the reply to a setShortcut still under way stale.
    ++FGeneration;
    QDBusMessage unregister = Call(QStringLiteral("unregister"));
    unregister << kComponent << kAction;
    FConnection.send(unregister);
}

void KGlobalAccelHotKey::OnPressed(const QString& component, const QString& action, qlonglong) {
    // The subscription takes the signal from any component, so both names are compared;
    // FRegistered drops a press that was already queued when the combination was released.
    if (FRegistered && component == kComponent && action == kAction && FHandler)
        FHandler(FId);
}

} // namespace lumivane
