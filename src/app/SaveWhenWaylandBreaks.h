#pragma once

namespace lumivane {

// Qt's Wayland plugin ends the process with _exit() when the connection to
// the compositor breaks (the compositor went away or refused a request), so
// no exit handler runs and a place dragged since the start would be lost.
// Its last act before that is a warning saying why: the pending settings are
// written as that warning passes. Other messages go on as before.
void SaveSettingsWhenWaylandBreaks();

} // namespace lumivane
