#pragma once

#include <string>
#include <vector>

namespace lumivane::test {

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs `program` with the arguments, its standard input read from the file `inputPath`, in an
// environment without a session bus or display (so no media player of the machine shows up),
// with `environment` ("NAME=value ...") added.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& inputPath, const std::string& environment = "");

// A file in a fresh folder of its own, removed with it when the object goes.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& content);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return FPath; }
    const std::string& Folder() const { return FFolder; }

private:
    std::string FFolder;
    std::string FPath;
};

} // namespace lumivane::test
