#pragma once

#include <Qt>

namespace lumivane {

// The flags of the dialogs' small tool windows: a title bar with a close
// button only.
inline constexpr Qt::WindowFlags kToolWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace lumivane
