/*
 * Works out the settings file's path in three stages: collecting the process's folder and
 * variables, probing the file system, then choosing a location from the resulting struct alone.
 * ConfigFileName runs them afresh on each call and creates nothing.
 */
#include "app/settings/ConfigLocation.h"

#include "common/ProgramIdentity.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Variable("HOME");
    if (!home.empty())
        return home;
    // The entry belongs to the C library; returning a std::string copies the folder out of it.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "";
}

bool IsWritableFolder(const std::string& folder) {
    // Creating and renaming files in a folder needs search permission as well as write permission.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return fs::exists(path, error);
}

fs::path UserConfigFolder(const ConfigEnvironment& environment) {
    // Relative values are to be ignored, as for every XDG variable.
    if (fs::path xdg = environment.XdgConfigHome; xdg.is_absolute())
        return xdg;
    return fs::path(environment.Home) / ".config";
}

} // namespace

std::string ConfigFileNameFor(const ConfigEnvironment& environment) {
    const bool portable =
        environment.FolderWritable && (environment.ConfigBesideProgram || environment.BuildTree);
    if (portable)
        return (fs::path(environment.ExecutableFolder) / kConfigFileName).string();
    return (UserConfigFolder(environment) / kProgramFolderName / kConfigFileName).string();
}

ConfigEnvironment ProbeConfigEnvironment(const std::string& executableFolder,
                                         const std::string& xdgConfigHome,
                                         const std::string& home) {
    ConfigEnvironment environment{executableFolder, xdgConfigHome, home};
    // An empty folder would turn the probes below into relative names, looked up in the working
    // directory. The flags stay false, which selects the user's folder.
    if (executableFolder.empty())
        return environment;
    const fs::path folder = executableFolder;
    environment.FolderWritable = IsWritableFolder(executableFolder);
    environment.ConfigBesideProgram = Exists(folder / kConfigFileName);
    environment.BuildTree = Exists(folder / kBuildTreeMarkerName);
    return environment;
}

ConfigEnvironment CurrentConfigEnvironment() {
    std::error_code error;
    // The link names the real executable even when the program was started through a symbolic
    // link. If reading it fails, the folder is passed on empty.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return ProbeConfigEnvironment(error ? std::string() : executable.parent_path().string(),
                                  Variable("XDG_CONFIG_HOME"), HomeFolder());
}

std::string ConfigFileName() {
    return ConfigFileNameFor(CurrentConfigEnvironment());
}

} // namespace lumivane
