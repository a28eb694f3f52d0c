#pragma once

class QWidget;

namespace lumivane {

// Asks the window manager to keep the window above others and off the
// taskbar and pager. Window managers drop these states when a window is
// unmapped, so call it before every show().
void AddStayOnTopStates(QWidget& window);

// Puts the window at the top of the stack without moving, sizing or
// activating it.
void RaiseWithoutActivating(QWidget& window);

} // namespace lumivane
