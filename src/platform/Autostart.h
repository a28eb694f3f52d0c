#pragma once

#include <string>

namespace lumivane {

// What the desktop needs to start a program when the user logs in.
struct AutostartEntry {
    std::string ProgramPath; // the full path of the program file
    std::string Name;
    std::string Comment;
    std::string IconName;
};

// Has the desktop start the program at login, replacing an earlier entry
// made for the same program file name. True when the entry was written;
// on failure nothing has been written anywhere. Never throws.
bool AddToAutostart(const AutostartEntry& entry);

} // namespace lumivane
