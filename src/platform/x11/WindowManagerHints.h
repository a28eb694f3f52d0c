#pragma once

class QWidget;

namespace lumivane {

// Asks the window manager to keep the window above others and off the
// taskbar and pager. Window managers drop these states when a window is
// unmapped, so call it before every show().
void AddStayOnTopStates(QWidget& window);

// Puts the window on every workspace, also those added later. Like the
// states, call it before every show().
void ShowOnEveryWorkspace(QWidget& window);

// Makes the window a dock where the running window manager keeps only docks
// on the screen while it shows the desktop (KWin), an ordinary window
// elsewhere. Returns whether it is a dock: window managers do not move
// docks, the program moves them itself. Like the states, call it before
// every show().
bool KeepThroughShowingDesktop(QWidget& window);

// Makes the window one that never takes the keyboard focus: together with
// Qt::WindowDoesNotAcceptFocus (input hint False) it withdraws the
// WM_TAKE_FOCUS protocol that Qt announces for every window, so window
// managers neither give the window the focus nor make it the active window
// when it is clicked or mapped. Call it once the native window exists.
void DeclineKeyboardFocus(QWidget& window);

// Puts the window at the top of the stack without moving, sizing or
// activating it.
void RaiseWithoutActivating(QWidget& window);

} // namespace lumivane
