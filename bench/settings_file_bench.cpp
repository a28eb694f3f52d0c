// Cost of the settings file at start-up (every owner reads its sections)
// and at exit (six owners each replace the file once, with fsync).
#include "app/settings/ClockSettings.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lumivane {
namespace {

const char* const kWindows[] = {"formA", "formB", "formC", "formD", "formE"};

class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string,
        // which afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(FPath); }
    std::string File() const { return (FPath / "config.ini").string(); }

private:
    std::filesystem::path FPath;
};

// Writes default settings in six calls: the windows in the reverse order of kWindows, then the
// options.
void WriteAll(TIniFile& ini) {
    for (const char* name : {"formE", "formD", "formC", "formB", "formA"})
        WriteClockWindowSettings(ini, name, ClockWindowSettings());
    WriteOptionsSettings(ini, OptionsSettings());
}

void BM_ReadAtStartUp(benchmark::State& state) {
    BenchFolder folder;
    TIniFile seed(folder.File());
    // The file is filled before timing starts, so the loop reads existing sections and not a
    // missing file.
    WriteAll(seed);
    for (auto _ : state) {
        // Each owner opens the file itself, as the windows do.
        benchmark::DoNotOptimize(ReadOptionsSettings(TIniFile(folder.File())));
        // With the options above, this makes six separate opens of the same file per iteration.
        for (const char* name : kWindows)
            benchmark::DoNotOptimize(ReadClockWindowSettings(TIniFile(folder.File()), name));
    }
}
BENCHMARK(BM_ReadAtStartUp)->Unit(benchmark::kMicrosecond);

void BM_WriteAtExit(benchmark::State& state) {
    BenchFolder folder;
    // The folder is declared before the file object, so it is removed only after that object is
    // gone.
    TIniFile ini(folder.File());
    for (auto _ : state)
        WriteAll(ini);
}
BENCHMARK(BM_WriteAtExit)->Unit(benchmark::kMillisecond);

void BM_ParseLongValues(benchmark::State& state) {
    std::string text;
    // Each section takes 3024 bytes: 23 for the header line and the key, 3000 for the value and 1
    // for the line end. Five of them make 15120 bytes per parse.
    for (const char* name : kWindows)
        text += std::string("[Options_") + name + "]\nFormat=" + std::string(3000, 'x') + "\n";
    for (auto _ : state) {
        const IniDocument document = IniDocument::Parse(text);
        // formE is the last section in the text, so the value looked up stands at the very end.
        benchmark::DoNotOptimize(document.Value("Options_formE", "Format"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLongValues)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumivane
