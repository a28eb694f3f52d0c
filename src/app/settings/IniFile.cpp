#include "app/settings/IniFile.h"

#include "platform/AtomicFile.h"

#include <system_error>
#include <utility>

namespace lumivane {

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {}

const IniDocument& TIniFile::Document() const {
    if (!FDocument) {
        // An unreadable file reads like a missing one: every value defaults.
        try {
            FDocument = IniDocument::Parse(ReadWholeFile(FFileName).value_or(""));
        } catch (const std::system_error&) {
            FDocument = IniDocument();
        }
    }
    return *FDocument;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    return Document().Value(section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key,
                          int defaultValue) const {
    const auto value = Document().Value(section, key);
    if (!value)
        return defaultValue;
    return ParseProfileInteger(*value).value_or(defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    if (FPending) {
        FPending->push_back({section, key, value});
        return;
    }
    Flush({{section, key, value}});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// Starts from the file as it is now, not from what was read earlier, so
// that nothing written to it in between is lost. A file that exists but
// cannot be read is not replaced: its content would be lost.
void TIniFile::Flush(const std::vector<PendingWrite>& writes) {
    try {
        IniDocument document = IniDocument::Parse(ReadWholeFile(FFileName).value_or(""));
        for (const PendingWrite& write : writes)
            document.SetValue(write.Section, write.Key, write.Value);
        ReplaceFileContent(FFileName, document.Serialize());
        FDocument = std::move(document);
    } catch (const std::system_error&) {
        RaiseWriteError();
    }
}

void TIniFile::RaiseWriteError() const {
    throw EIniFileException("In " + FFileName + " kann nicht geschrieben werden");
}

IniFileUpdate::IniFileUpdate(TIniFile& file) : FFile(file) {
    FFile.FPending.emplace();
}

IniFileUpdate::~IniFileUpdate() {
    FFile.FPending.reset();
}

void IniFileUpdate::Commit() {
    const std::vector<TIniFile::PendingWrite> writes = std::move(*FFile.FPending);
    FFile.FPending.emplace();
    FFile.Flush(writes);
}

} // namespace lumivane
