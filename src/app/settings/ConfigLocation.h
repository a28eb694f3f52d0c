#pragma once

#include <string>

namespace lumivane {

// The settings file's name inside its folder.
inline constexpr const char* kConfigFileName = "config.ini";

// What decides where the settings file lives.
struct ConfigEnvironment {
    std::string ExecutableFolder;     // folder of the running program
    std::string XdgConfigHome;        // $XDG_CONFIG_HOME, empty when unset
    std::string Home;                 // the user's home folder
    bool FolderWritable = false;      // this user may create and replace files there
    bool ConfigBesideProgram = false; // "config.ini" already lies in that folder
    bool BuildTree = false;           // the build's marker lies in that folder
};

// A portable copy keeps "config.ini" beside the program: one whose folder
// already holds the file, or the program in its build tree, as long as this
// user may write that folder (the file is replaced through a temporary file
// beside it). Every other program, an installed one above all (run by root
// too), keeps it in the program's folder (kProgramFolderName) under $XDG_CONFIG_HOME, or under
// ~/.config when that is unset or not an absolute path. The folder is created
// by the first write, not here.
std::string ConfigFileNameFor(const ConfigEnvironment& environment);

// Fills in what the file system says about `executableFolder`.
ConfigEnvironment ProbeConfigEnvironment(const std::string& executableFolder,
                                         const std::string& xdgConfigHome, const std::string& home);

// The environment of this process: the folder of /proc/self/exe, the
// variables, the home folder from $HOME or the password database.
ConfigEnvironment CurrentConfigEnvironment();

// ConfigFileNameFor(CurrentConfigEnvironment()).
std::string ConfigFileName();

} // namespace lumivane
