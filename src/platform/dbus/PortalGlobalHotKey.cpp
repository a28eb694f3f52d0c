#include "platform/dbus/PortalGlobalHotKey.h"

#include "common/HotKeyValue.h"
#include "platform/VirtualKeys.h"
#include "platform/dbus/PortalAppId.h"
#include "platform/dbus/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <algorithm>

namespace lumivane {

// One shortcut as the portal takes and lists them: an identifier and its
// properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace lumivane

Q_DECLARE_METATYPE(lumivane::PortalShortcut)

namespace lumivane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The portal may first have to be started by the bus.
constexpr int kFirstAnswerTimeoutMs = 10000;

QDBusMessage PortalCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// The identifier names the combination: desktops keep a shortcut the user
// has seen under its identifier and would not take a new preferred trigger
// for an old one.
QString ShortcutId(const std::string& trigger) {
    return QStringLiteral("hide-show-clock-windows-") + QString::fromStdString(trigger).toLower();
}

QDBusMessage CloseCall(const QString& session) {
    return QDBusMessage::createMethodCall(kService, session,
                                          QStringLiteral("org.freedesktop.portal.Session"),
                                          QStringLiteral("Close"));
}

// Whether a BindShortcuts answer lists the shortcut as bound.
bool Holds(const QVariantMap& results, const QString& shortcutId) {
    const QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    if (!shortcuts.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = shortcuts.value<QDBusArgument>();
    if (argument.currentSignature() != QStringLiteral("a(sa{sv})"))
        return false;
    QList<PortalShortcut> bound;
    argument >> bound;
    return std::any_of(bound.cbegin(), bound.cend(),
                       [&](const PortalShortcut& shortcut) { return shortcut.id == shortcutId; });
}

QString PathOrString(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

std::string PortalTrigger(unsigned modifiers, int virtualKey) {
    const VirtualKey* key = FindVirtualKey(virtualKey);
    if (!key)
        return {};
    std::string trigger;
    if (modifiers & kHotKeyControl)
        trigger += "CTRL+";
    if (modifiers & kHotKeyShift)
        trigger += "SHIFT+";
    if (modifiers & kHotKeyAlt)
        trigger += "ALT+";
    return trigger + key->keysymName;
}

PortalGlobalHotKey::PortalGlobalHotKey(const QDBusConnection& connection,
                                       std::unique_ptr<IGlobalHotKey> fallback,
                                       const QString& appId)
    : FConnection(connection), FFallback(std::move(fallback)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    if (!FConnection.isConnected()) {
        FState = State::NoPortal;
        return;
    }
    // The portal handles calls side by side: the next one waits until it
    // knows who calls.
    auto* registered =
        new QDBusPendingCallWatcher(RegisterAppId(FConnection, appId, kFirstAnswerTimeoutMs), this);
    connect(registered, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                AskVersion();
            });
}

void PortalGlobalHotKey::AskVersion() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kInterface << QStringLiteral("version");
    auto* watcher =
        new QDBusPendingCallWatcher(FConnection.asyncCall(ask, kFirstAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalGlobalHotKey::OnVersion);
}

PortalGlobalHotKey::~PortalGlobalHotKey() {
    CloseSession();
}

HotKeyRegistration PortalGlobalHotKey::Register(int id, unsigned modifiers, int virtualKey) {
    Unregister(FId);
    FId = id;
    FModifiers = modifiers;
    FVirtualKey = virtualKey;
    FTrigger = PortalTrigger(modifiers, virtualKey);
    if (FState == State::Portal) {
        if (FTrigger.empty())
            return HotKeyRegistration::UnknownKey;
        Bind();
        return HotKeyRegistration::Registered;
    }
    const HotKeyRegistration result = FFallback->Register(id, modifiers, virtualKey);
    // Without X11 the portal may still serve once it has answered.
    if (FState == State::Asking && result == HotKeyRegistration::Unavailable)
        return HotKeyRegistration::Registered;
    return result;
}

void PortalGlobalHotKey::Unregister(int id) {
    if (id != FId || FTrigger.empty())
        return;
    FTrigger.clear();
    CloseSession();
    FFallback->Unregister(id);
}

void PortalGlobalHotKey::SetHandler(std::function<void(int)> handler) {
    FHandler = handler;
    FFallback->SetHandler(std::move(handler));
}

HotKeyReach PortalGlobalHotKey::Reach() const {
    switch (FState) {
    case State::Asking:
        return HotKeyReach::NotYetKnown;
    case State::Portal:
        return HotKeyReach::Everywhere;
    case State::NoPortal:
        break;
    }
    return FFallback->Reach();
}

void PortalGlobalHotKey::SetReachHandler(std::function<void(HotKeyReach)> handler) {
    FReachHandler = std::move(handler);
}

void PortalGlobalHotKey::SetOutcomeHandler(std::function<void(HotKeyRegistration)> handler) {
    FOutcomeHandler = std::move(handler);
}

void PortalGlobalHotKey::OnVersion(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    const uint version =
        reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt()
            : 0;
    if (version == 0) {
        FState = State::NoPortal;
        // Register() said Registered while awaiting this answer, but without
        // X11 there is nothing left to hold the combination.
        if (!FTrigger.empty() && FFallback->Reach() == HotKeyReach::Nowhere && FOutcomeHandler)
            FOutcomeHandler(HotKeyRegistration::Unavailable);
    } else {
        FState = State::Portal;
        // The whole message, not typed arguments: a slot naming QDBusObjectPath
        // only connects once something else has made that type known by name.
        FConnection.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                            SLOT(OnActivated(QDBusMessage)));
        if (!FTrigger.empty()) {
            // Both would fire while an X11 window has the keyboard.
            FFallback->Unregister(FId);
            Bind();
        }
    }
    if (FReachHandler)
        FReachHandler(Reach());
}

void PortalGlobalHotKey::Bind() {
    CloseSession();
    const quint64 generation = ++FGeneration;
    QDBusMessage create = PortalCall(QStringLiteral("CreateSession"));
    create << QVariantMap{
        {QStringLiteral("session_handle_token"), QStringLiteral("lumivane%1").arg(generation)}};
    new PortalRequest(
        FConnection, create,
        [this, generation](uint response, const QVariantMap& results) {
            const QString session = PathOrString(results.value(QStringLiteral("session_handle")));
            if (generation != FGeneration) {
                // Replaced meanwhile: the session is not wanted any more.
                if (response == 0 && !session.isEmpty())
                    FConnection.send(CloseCall(session));
                return;
            }
            if (response != 0 || session.isEmpty()) {
                FallBack();
                return;
            }
            BindInSession(generation, session);
        },
        this);
}

void PortalGlobalHotKey::BindInSession(quint64 generation, const QString& session) {
    FSession = session;
    QVariantMap properties{
        {QStringLiteral("description"), QStringLiteral("Uhrfenster ein- und ausblenden")},
        {QStringLiteral("preferred_trigger"), QString::fromStdString(FTrigger)}};
    QDBusMessage bind = PortalCall(QStringLiteral("BindShortcuts"));
    bind << QVariant::fromValue(QDBusObjectPath(session))
         << QVariant::fromValue(QList<PortalShortcut>{{ShortcutId(FTrigger), properties}})
         << QString() << QVariantMap();
    new PortalRequest(
        FConnection, bind,
        [this, generation](uint response, const QVariantMap& results) {
            if (generation != FGeneration)
                return;
            // GNOME answers a binding the user confirmed with code 2, but
            // with the shortcut bound: what is bound is what counts.
            if (response != 0 && !Holds(results, ShortcutId(FTrigger)))
                FallBack();
        },
        this);
}

void PortalGlobalHotKey::CloseSession() {
    ++FGeneration;
    if (FSession.isEmpty())
        return;
    FConnection.send(CloseCall(FSession));
    FSession.clear();
}

void PortalGlobalHotKey::FallBack() {
    // The portal did not bind it (the user said no, or its backend cannot):
    // the X11 grab serves as where there is no portal.
    CloseSession();
    FState = State::NoPortal;
    const HotKeyRegistration result = FFallback->Register(FId, FModifiers, FVirtualKey);
    if (result != HotKeyRegistration::Registered && FOutcomeHandler)
        FOutcomeHandler(result);
    else if (FReachHandler)
        FReachHandler(Reach());
}

void PortalGlobalHotKey::OnActivated(const QDBusMessage& message) {
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || FSession.isEmpty() || FTrigger.empty() || !FHandler)
        return;
    const QString session = arguments.at(0).value<QDBusObjectPath>().path();
    if (session != FSession || arguments.at(1).toString() != ShortcutId(FTrigger))
        return;
    FHandler(FId);
}

} // namespace lumivane
