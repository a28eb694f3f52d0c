// libFuzzer target: any bytes as config.ini are read as the controller and the five clock
// windows read them, without a crash, a hang or a leak; what was read is then written back into
// the same file, as the program does when it ends, and read again: it must come back the same.

#include "app/settings/ClockSettings.h"
#include "app/settings/IniFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace lumivane;

constexpr std::array<const char*, 5> kWindows = {"formA", "formB", "formC", "formD", "formE"};

struct Settings {
    OptionsSettings Options;
    std::array<ClockWindowSettings, kWindows.size()> Windows;

    bool operator==(const Settings&) const = default;
};

Settings Read(const std::string& fileName) {
    const TIniFile ini(fileName);
    Settings settings;
    settings.Options = ReadOptionsSettings(ini);
    for (std::size_t i = 0; i < kWindows.size(); ++i)
        settings.Windows[i] = ReadClockWindowSettings(ini, kWindows[i]);
    return settings;
}

// Windows E to A, then the controller, as the program ends.
void Write(const std::string& fileName, const Settings& settings) {
    TIniFile ini(fileName);
    for (std::size_t i = kWindows.size(); i-- > 0;)
        WriteClockWindowSettings(ini, kWindows[i], settings.Windows[i]);
    WriteOptionsSettings(ini, settings.Options);
}

// A folder of this process's own, in memory where the system has one: every write is a
// replacement with fsync.
const std::string& ConfigFile() {
    static const std::string file = [] {
        std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        folder += "/lumivane-settings-fuzz-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        return folder + "/config.ini";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& file = ConfigFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Settings read = Read(file);
    Write(file, read);
    if (Read(file) != read)
        std::abort();
    return 0;
}
