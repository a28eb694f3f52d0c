/*
 * Settles before Qt starts which platform it draws on, and once Qt runs builds the desktop
 * services that fit the session. PrepareDisplayPlatform completes the environment reading, derives
 * the choice from it and hands it to Qt through QT_QPA_PLATFORM, which has an effect only before
 * the application object exists. OpenSession takes that same reading, but its helpers also ask the
 * running Qt for its platform, X11 connection and screens. The surface factory and the screen name
 * function keep raw pointers to objects that SessionParts owns.
 */
#include "app/DisplayPlatform.h"

#include "common/ErrorLine.h"
#include "common/ProgramIdentity.h"
#include "platform/dbus/KGlobalAccelHotKey.h"
#include "platform/dbus/PortalGlobalHotKey.h"
#include "platform/dbus/SessionBus.h"
#include "platform/qt/PaintedSurface.h"
#include "platform/wayland/LayerShell.h"
#include "platform/wayland/WaylandOutputNames.h"
#include "platform/x11/CompositingManager.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotKey.h"
#include "platform/x11/X11Surface.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <cstdlib>
#include <string>

namespace lumivane {

namespace {

// Looks for the plugin's file because Qt is not running yet and cannot be asked. A missing folder
// gives an empty list and so false.
bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

bool QtRunsOnWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// The compositor may still come to life, so Qt's own Wayland platform is
// still tried where there is no X11 to turn to.
std::string SilentCompositorMessage(const DisplayChoice& choice) {
    return "the Wayland compositor did not answer within " +
           std::to_string(kCompositorAnswerLimit.count()) + " seconds; " +
           (choice.QtPlatform == "xcb" ? "the clock runs on X11 (XWayland)."
                                       : "the clock windows are not kept above other windows.");
}

// The first match wins: layer surfaces, then X11 windows, then windows painted by Qt. The
// namespace and the translucency are worked out once, here, and every surface the factory makes
// shares them.
DesktopSurfaceFactory ClockSurfaces(LayerShell* layerShell, const DisplayEnvironment& environment) {
    if (layerShell)
        return [layerShell, nameSpace = LayerSurfaceNamespace(environment.CurrentDesktop,
                                                              layerShell->OffersKWinProtocols())](
                   QWidget& window) { return layerShell->CreateSurface(window, nameSpace); };
    if (xcb_connection_t* connection = X11Connection())
        return [translucent = CompositingManagerRunning(connection)](QWidget& window) {
            return std::make_unique<X11Surface>(window, translucent);
        };
    // A Wayland compositor always blends; without a window system
    // (offscreen) nothing does.
    return [translucent = QtRunsOnWayland()](QWidget& window) {
        return std::make_unique<PaintedSurface>(window, translucent);
    };
}

// Outside a Wayland session the plain grab is returned and the session bus is not touched. In a
// Wayland session the grab is dropped when Plasma's service is registered, and otherwise passes
// into the portal hot key's ownership.
std::unique_ptr<IGlobalHotKey> SessionHotKey(bool waylandSession) {
    std::unique_ptr<IGlobalHotKey> grab;
    if (xcb_connection_t* connection = X11Connection())
        grab = CreateX11GlobalHotKey(connection, waylandSession ? HotKeyReach::X11WindowsOnly
                                                                : HotKeyReach::Everywhere);
    else
        grab = std::make_unique<NoGlobalHotKey>();
    if (!waylandSession)
        return grab;
    // The connection is tested before its interface is used, as a connection that failed has none.
    // Without a bus the code goes on to the portal variant.
    const QDBusConnection bus = RunningSessionBus();
    // Plasma's own shortcut service where it runs (asked once, at start).
    if (bus.isConnected() && bus.interface()->isServiceRegistered(KGlobalAccelHotKey::Service))
        return std::make_unique<KGlobalAccelHotKey>(bus);
    return std::make_unique<PortalGlobalHotKey>(PortalSessionBus(), std::move(grab),
                                                QString::fromUtf8(kProgramAppId));
}

// XWayland before version 23 names its monitors after the order it learnt
// of them: a monitor plugged in again gets a new name.
bool XWaylandNumbersMonitors() {
    // Without an X11 connection Qt does not run on XWayland, so its screen names are not the
    // numbered ones.
    if (!X11Connection())
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
    return false;
}

// A monitor by the compositor's name where it has one at the screen's
// place, by Qt's otherwise.
std::function<std::string(const QScreen&)> ScreenNames(const WaylandOutputNames* names) {
    return [names](const QScreen& screen) {
        // The two sides have no name in common, so the screen's top left corner is the key. A
        // screen at 1920,0 gets the name of the output found at 1920,0, and Qt's name if that is
        // empty. The place is read at each call.
        const QPoint corner = screen.geometry().topLeft();
        std::string name = names->NameAt(corner.x(), corner.y());
        return name.empty() ? screen.name().toStdString() : name;
    };
}

} // namespace

std::optional<SessionReading> PrepareDisplayPlatform() {
    SessionReading session;
    session.Environment = ReadDisplayEnvironment();
    session.Environment.WaylandPluginInstalled = WaylandPluginInstalled();
    // The compositor is asked only if a Wayland display is set. NotOffered and NoAnswer both leave
    // LayerShellOffered false, but only NoAnswer is reported.
    const LayerShellOffer offer = session.Environment.WaylandDisplay.empty()
                                      ? LayerShellOffer::NotOffered
                                      : LayerShell::Offered();
    session.Environment.LayerShellOffered = offer == LayerShellOffer::Offered;
    // The choice depends on the plugin and layer shell fields, so both must be filled in before
    // this call.
    session.Choice = ChooseDisplayPlatform(session.Environment);
    // Reported only after the choice, because the message's wording depends on the chosen Qt
    // platform.
    if (offer == LayerShellOffer::NoAnswer)
        WriteErrorLine(SilentCompositorMessage(session.Choice));
    // A chosen platform replaces a value already set in the environment; an empty choice leaves
    // that value alone.
    if (!session.Choice.QtPlatform.empty())
        setenv("QT_QPA_PLATFORM", session.Choice.QtPlatform.c_str(), 1);
    // Written before the CanRun test, so the user also gets the message when the program is about
    // to end.
    if (!session.Choice.Message.empty())
        WriteErrorLine(session.Choice.Message);
    if (!session.Choice.CanRun)
        return std::nullopt;
    return session;
}

SessionParts OpenSession(const SessionReading& session) {
    SessionParts parts;
    // The shell must be connected before ClockSurfaces runs, which captures its raw pointer. Where
    // it stays null, the factory falls back to X11 or painted windows. Returning the parts moves
    // the owning pointer but not the shell itself, so the captured pointer stays valid.
    if (session.Choice.LayerSurfaces)
        parts.Shell = LayerShell::Connect();
    parts.Services.ClockSurfaces = ClockSurfaces(parts.Shell.get(), session.Environment);
    parts.Services.HotKey = SessionHotKey(IsWaylandSession(session.Environment));
    parts.Services.MenusAreWindows = QtRunsOnWayland();
    if (IsWaylandSession(session.Environment) && XWaylandNumbersMonitors())
        parts.OutputNames = WaylandOutputNames::Connect();
    // Without output names ScreenName stays empty, which stands for Qt's own names.
    if (parts.OutputNames)
        parts.Services.ScreenName = ScreenNames(parts.OutputNames.get());
    return parts;
}

} // namespace lumivane
