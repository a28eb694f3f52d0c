#pragma once

#include <QIcon>

namespace lumivane {

// The program's own clock face: tray icon, window icon, About picture.
QIcon ProgramIcon();
// The pictures of the menu entries.
QIcon OptionsIcon();
QIcon AlarmIcon();
QIcon AboutIcon();
QIcon CloseIcon();

} // namespace lumivane
