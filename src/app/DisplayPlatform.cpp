#include "app/DisplayPlatform.h"

#include "platform/linux/DisplaySession.h"
#include "platform/wayland/LayerShell.h"

#include <QDir>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>

namespace lumivane {

namespace {

bool layerSurfacesChosen = false;

bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

} // namespace

bool PrepareDisplayPlatform() {
    DisplayEnvironment environment = ReadDisplayEnvironment();
    environment.WaylandPluginInstalled = WaylandPluginInstalled();
    environment.LayerShellOffered = !environment.WaylandDisplay.empty() && LayerShell::Offered();
    const DisplayChoice choice = ChooseDisplayPlatform(environment);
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

} // namespace lumivane
