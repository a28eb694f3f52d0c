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
// The temporary file has no name while it is written (where the file system
// allows that), so a kill meanwhile leaves nothing behind; it gets its name
// "." + file name + "." + six characters only for the rename.
// A symbolic link is written through to its target. The new file keeps the
// old one's permissions (0644 for a new file); a missing folder is created.
// Raises std::system_error on failure and leaves no temporary file behind.
// Nothing here opens an existing file for writing, so a FIFO in the file's
// place cannot block it.
void ReplaceFileContent(const std::string& fileName, const std::string& content);

// Removes the temporary files that ReplaceFileContent left beside the file
// when the process was killed while it replaced it. Only for the program
// that alone writes the file: another writer's temporary file would go too.
// Failures are ignored; nothing but this user's regular files of that name
// pattern is touched.
void RemoveStaleTemporaries(const std::string& fileName);

} // namespace lumivane
