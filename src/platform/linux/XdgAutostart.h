#pragma once

#include "platform/Autostart.h"

#include <optional>
#include <string>

namespace lumivane {

// The folder of the XDG autostart entries: $XDG_CONFIG_HOME/autostart, or
// $HOME/.config/autostart when XDG_CONFIG_HOME is unset, empty or relative.
// Empty when neither names an absolute folder.
std::string AutostartFolder(const char* xdgConfigHome, const char* home);

// The entry's file name: the program file's name with its extension
// replaced by ".desktop", or ".desktop" appended when it has none.
std::string AutostartFileName(const std::string& programPath);

// One argument of an Exec line, quoted and escaped so that the desktop
// runs exactly this text; as it is written into the file.
std::string ExecArgument(const std::string& argument);

// The text of the desktop entry; nothing when a value cannot be written
// into one (text that is not UTF-8, control characters).
std::optional<std::string> DesktopEntryText(const AutostartEntry& entry);

// Writes the entry into `folder`, which is created when missing. True when
// the file was written; false, with nothing written, when the folder is
// empty, cannot be made or written, or the entry cannot be represented.
bool WriteAutostartEntry(const std::string& folder, const AutostartEntry& entry);

} // namespace lumivane
