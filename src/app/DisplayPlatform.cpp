#include "app/DisplayPlatform.h"

#include "platform/dbus/KGlobalAccelHotKey.h"
#include "platform/dbus/PortalGlobalHotKey.h"
#include "platform/dbus/SessionBus.h"
#include "platform/linux/DisplaySession.h"
#include "platform/wayland/LayerShell.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumivane {

namespace {

bool layerSurfacesChosen = false;

// The name of the program's installed desktop entry.
constexpr const char* kAppId = "org.kestrova.Lumivane";

bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

// The compositor may still come to life, so Qt's own Wayland platform is
// still tried where there is no X11 to turn to.
std::string SilentCompositorMessage(const DisplayChoice& choice) {
    return "Kestrova - Lumivane: the Wayland compositor did not answer within " +
           std::to_string(kCompositorAnswerLimit.count()) + " seconds; " +
           (choice.QtPlatform == "xcb" ? "the clock runs on X11 (XWayland)."
                                       : "the clock windows are not kept above other windows.");
}

} // namespace

bool PrepareDisplayPlatform() {
    DisplayEnvironment environment = ReadDisplayEnvironment();
    environment.WaylandPluginInstalled = WaylandPluginInstalled();
    const LayerShellOffer offer =
        environment.WaylandDisplay.empty() ? LayerShellOffer::NotOffered : LayerShell::Offered();
    environment.LayerShellOffered = offer == LayerShellOffer::Offered;
    const DisplayChoice choice = ChooseDisplayPlatform(environment);
    if (offer == LayerShellOffer::NoAnswer)
        std::fprintf(stderr, "%s\n", SilentCompositorMessage(choice).c_str());
    layerSurfacesChosen = choice.LayerSurfaces;
    if (!choice.QtPlatform.empty())
        setenv("QT_QPA_PLATFORM", choice.QtPlatform.c_str(), 1);
    if (!choice.Message.empty())
        std::fprintf(stderr, "%s\n", choice.Message.c_str());
    return choice.CanRun;
}

bool UseLayerSurfaces() {
    return layerSurfacesChosen;
}

std::unique_ptr<IGlobalHotKey> CreateSessionHotKey() {
    const bool wayland = IsWaylandSession(ReadDisplayEnvironment());
    std::unique_ptr<IGlobalHotKey> grab = CreateGlobalHotKey(wayland);
    if (!wayland)
        return grab;
    const QDBusConnection bus = RunningSessionBus();
    // Plasma's own shortcut service where it runs (asked once, at start).
    if (bus.isConnected() && bus.interface()->isServiceRegistered(KGlobalAccelHotKey::Service))
        return std::make_unique<KGlobalAccelHotKey>(bus);
    return std::make_unique<PortalGlobalHotKey>(PortalSessionBus(), std::move(grab),
                                                QString::fromUtf8(kAppId));
}

} // namespace lumivane
