#pragma once

#include "app/settings/IniDocument.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumivane {

// Raised when the settings file cannot be written; what() is the text shown
// to the user, "In <file name> kann nicht geschrieben werden".
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A private-profile (INI) file. Reading never fails: a missing or unreadable
// file, section or key yields the default. Every write replaces the whole
// file atomically (temporary file, fsync, rename), so the file on disk is
// always either the old or the new one; lines the program does not own are
// kept in place. Writes made while a IniFileUpdate is open are collected
// and reach the file together when it is committed.
//
// The file is read once, at the first read; later reads answer from that
// text (and from what this object wrote), as the program reads its settings
// only at start-up. A write always starts from the file as it is on disk.
class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Raise EIniFileException when the file cannot be written (only outside
    // an update; inside one, IniFileUpdate::Commit raises).
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    friend class IniFileUpdate;

    struct PendingWrite {
        std::string Section;
        std::string Key;
        std::string Value;
    };

    const IniDocument& Document() const;
    void Flush(const std::vector<PendingWrite>& writes);
    [[noreturn]] void RaiseWriteError() const;

    std::string FFileName;
    // What was last read from or written to the file; loaded on first use.
    mutable std::optional<IniDocument> FDocument;
    // Writes collected by an open update.
    std::optional<std::vector<PendingWrite>> FPending;
};

// Groups the writes to one TIniFile: Commit() puts all of them into the file
// in one replacement, or none of them when the file cannot be written (it
// raises EIniFileException then). Writes not committed are dropped. One
// update at a time per file.
class IniFileUpdate {
public:
    explicit IniFileUpdate(TIniFile& file);
    ~IniFileUpdate();
    IniFileUpdate(const IniFileUpdate&) = delete;
    IniFileUpdate& operator=(const IniFileUpdate&) = delete;

    void Commit();

private:
    TIniFile& FFile;
};

} // namespace lumivane
