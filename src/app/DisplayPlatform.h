#pragma once

#include "app/ControllerServices.h"
#include "platform/linux/DisplaySession.h"

#include <memory>
#include <optional>

namespace lumivane {

class LayerShell;
class WaylandOutputNames;

// The session as the program read it at start: once, before Qt starts.
struct SessionReading {
    DisplayEnvironment Environment;
    DisplayChoice Choice;
};

// What the program uses on its session.
struct SessionParts {
    // The program's own connection to a compositor that places nothing on
    // its own, for the clock windows' layer surfaces; must outlive them.
    // Null elsewhere.
    std::unique_ptr<LayerShell> Shell;
    // The compositor's names of its outputs where XWayland numbers its
    // monitors instead; must outlive the controller. Null elsewhere.
    std::unique_ptr<WaylandOutputNames> OutputNames;
    ControllerServices Services;
};

// Reads the session, chooses the platform Qt is to draw on (before the
// application object is created) and says on standard error what the
// session lacks. Empty when there is nothing to show the clock on: the
// program then ends.
std::optional<SessionReading> PrepareDisplayPlatform();

// Once Qt runs: the clock windows' surfaces (layer surfaces where chosen,
// X11 windows where Qt runs on X11, windows Qt paints elsewhere), the hot
// key service (the X11 grab; in a Wayland session, where an X11 grab sees
// only the keys that go to X11 windows, Plasma's shortcut service where it
// runs, else the desktop portal's global shortcuts where the portal offers
// them) and how menus show.
SessionParts OpenSession(const SessionReading& session);

} // namespace lumivane
