#pragma once

#include <string>

namespace lumivane {

// The settings file's name inside its folder.
inline constexpr const char* kConfigFileName = "config.ini";
// The folder under the user's configuration folder used by a system-wide
// install.
inline constexpr const char* kConfigFolderName = "kestrova-lumivane";

// What decides where the settings file lives.
struct TConfigEnvironment {
    std::string ExecutableFolder; // folder of the running program
    std::string XdgConfigHome;    // $XDG_CONFIG_HOME, empty when unset
    std::string Home;             // the user's home folder
};

// "config.ini" beside the executable when that folder is writable; else
// (a system-wide install) in "kestrova-lumivane" under $XDG_CONFIG_HOME, or
// under ~/.config when that is unset or not an absolute path. The folder is
// created by the first write, not here.
std::string ConfigFileNameFor(const TConfigEnvironment& environment);

// The environment of this process: the folder of /proc/self/exe, the
// variables, the home folder from $HOME or the password database.
TConfigEnvironment CurrentConfigEnvironment();

// ConfigFileNameFor(CurrentConfigEnvironment()).
std::string ConfigFileName();

} // namespace lumivane
