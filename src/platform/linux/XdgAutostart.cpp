/*
 * Writes the desktop entry that starts the program at login. AddToAutostart takes the folder from
 * the environment and passes it to WriteAutostartEntry, which derives the file name and the text
 * from the entry and replaces the file's content. The program path goes through two layers of
 * escaping, first as an Exec argument and then as a desktop file string; the other values need the
 * second alone. A missing folder, an unusable name or an unwritable value ends in false before a
 * file is touched.
 */
#include "platform/linux/XdgAutostart.h"

#include "common/Utf8.h"
#include "platform/AtomicFile.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

namespace lumivane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSubfolder = "autostart";
// Characters that make the desktop split or interpret an unquoted
// argument.
constexpr std::string_view kReservedInExec = " \t\n\"'\\><~|&;$*?#`()";
// Characters that need a backslash inside a quoted argument.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// Accepts null, which getenv returns for an unset variable.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Only tab, line feed and carriage return have escapes in a desktop file;
// other control characters cannot be written.
bool IsRepresentable(std::string_view text) {
    if (!IsValidUtf8(text))
        return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast to unsigned matters where char is signed: the bytes of a multi-byte UTF-8
        // character would otherwise be negative and count as below 0x20.
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F)
            return false;
    }
    return true;
}

// A value of the desktop file's string type: backslash escapes for the
// characters a line cannot hold.
std::string EscapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            // Readers drop blanks after the equals sign, so a leading space must be written as an
            // escape; later ones can stand as they are.
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            out += value[i];
        }
    }
    return out;
}

// An empty argument needs quotes to remain an argument at all. Percent signs are doubled with or
// without quotes: 50% becomes 50%%.
std::string QuoteArgument(std::string_view argument) {
    const bool quote =
        argument.empty() || argument.find_first_of(kReservedInExec) != std::string_view::npos;
    std::string out = quote ? "\"" : "";
    for (const char c : argument) {
        if (c == '%')
            out += '%'; // a single percent sign would start a field code
        else if (quote && kEscapedInQuotes.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

} // namespace

std::string AutostartFolder(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome))
        return (fs::path(xdgConfigHome) / kSubfolder).string();
    if (IsAbsolute(home))
        return (fs::path(home) / ".config" / kSubfolder).string();
    return {};
}

std::string AutostartFileName(const std::string& programPath) {
    fs::path name = fs::path(programPath).filename();
    // A path that ends in a slash has no file name, and the caller then writes nothing.
    if (name.empty())
        return {};
    // Only the last extension goes: /opt/tool-1.2 gives tool-1.desktop.
    name.replace_extension(".desktop");
    return name.string();
}

// Quoting must come first, since the desktop undoes the string escapes before it splits the
// arguments. /opt/a$b becomes "/opt/a\$b" in quotes, then "/opt/a\\$b" in the file.
std::string ExecArgument(const std::string& argument) {
    return EscapeValue(QuoteArgument(argument));
}

std::optional<std::string> DesktopEntryText(const AutostartEntry& entry) {
    for (const std::string* value :
         {&entry.ProgramPath, &entry.Name, &entry.Comment, &entry.IconName})
        if (!IsRepresentable(*value))
            return std::nullopt;
    // The program starts in its own folder. Path is a plain string and not a command line, so it
    // gets no argument quoting. The check of ProgramPath above covers it too.
    const std::string folder = fs::path(entry.ProgramPath).parent_path().string();
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EscapeValue(entry.Name) + "\nComment=" + EscapeValue(entry.Comment) +
           "\nExec=" + ExecArgument(entry.ProgramPath) + "\nPath=" + EscapeValue(folder) +
           "\nIcon=" + EscapeValue(entry.IconName) + "\n";
}

bool WriteAutostartEntry(const std::string& folder, const AutostartEntry& entry) {
    const std::string fileName = AutostartFileName(entry.ProgramPath);
    const std::optional<std::string> text = DesktopEntryText(entry);
    if (folder.empty() || fileName.empty() || !text)
        return false;
    try {
        // A failure to replace the file arrives as an exception and becomes false here.
        ReplaceFileContent((fs::path(folder) / fileName).string(), *text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AddToAutostart(const AutostartEntry& entry) {
    return WriteAutostartEntry(AutostartFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                               entry);
}

} // namespace lumivane
