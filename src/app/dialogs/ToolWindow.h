#pragma once

#include <Qt>

class QWidget;

namespace lumivane {

// The flags of the dialogs' small tool windows: a title bar with a close
// button only.
inline constexpr Qt::WindowFlags kToolWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Screen readers announce such a window as a window with its title. Qt offers
// a top-level widget that is neither a dialog nor a main window as a pane
// ("filler"), which a screen reader does not announce as a window when it
// opens. Called first in the window's constructor, before anything asks for
// its accessible side.
void MakeToolWindowAccessible(QWidget& window);

} // namespace lumivane
