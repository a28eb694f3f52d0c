#pragma once

#include <optional>
#include <string>

namespace lumivane {

// The whole content of a file; nothing when it does not exist. Raises
// std::system_error when it exists but cannot be read or is no regular file.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

// Replaces the file's content so that a crash or a full disk leaves either
// the old or the new content, never a part: the text goes to a temporary
// file in the same folder, is flushed to disk and renamed over the file.
// A symbolic link is written through to its target. The new file keeps the
// old one's permissions (0644 for a new file); a missing folder is created.
// Raises std::system_error on failure and leaves no temporary file behind.
void ReplaceFileContent(const std::string& fileName, const std::string& content);

} // namespace lumivane
