/*
 * Runs a tool through the shell for a test and collects its exit status and both output streams.
 * RunTool sends the streams to files in a fresh folder, reads them back and removes the folder.
 * ScratchFile keeps given content in a file of its own folder for as long as the object lives.
 */
#include "ToolRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace lumivane::test {

namespace fs = std::filesystem;

namespace {

std::string ShellQuoted(const std::string& text) {
    // Within single quotes only the quote itself needs care: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string FreshFolder() {
    char pattern[] = "/tmp/lumivane-tool-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("no scratch folder");
    return pattern;
}

} // namespace

ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& inputPath, const std::string& environment) {
    const fs::path dir = FreshFolder();
    // environment goes in unquoted, so it can hold several NAME=value pairs, and callers must
    // quote values with spaces themselves.
    std::string command = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u DISPLAY " +
                          environment + " " + ShellQuoted(program);
    for (const auto& argument : arguments)
        command += " " + ShellQuoted(argument);
    command += " <" + ShellQuoted(inputPath) + " >" + ShellQuoted((dir / "out").string()) + " 2>" +
               ShellQuoted((dir / "err").string());
    ToolRun run;
    const int status = std::system(command.c_str());
    // -1 marks a shell that didn't end by exiting, for example one killed by a signal.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadAll(dir / "out");
    run.Err = ReadAll(dir / "err");
    fs::remove_all(dir);
    return run;
}

ScratchFile::ScratchFile(const std::string& content)
    : FFolder(FreshFolder()), FPath(FFolder + "/file") {
    std::ofstream(FPath, std::ios::binary) << content;
}

ScratchFile::~ScratchFile() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
}

} // namespace lumivane::test
