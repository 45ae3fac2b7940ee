// Reading a file whole, and replacing one whole so that no reader ever sees half of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Nothing when the file cannot be read, and error then says why (an errno value).
std::optional<std::string> ReadWholeFile(const std::string& path, int& error);
// The whole of the file open at fd, from its start, whatever its offset; nothing on a failure.
std::optional<std::string> ReadAll(int fd);

// Writes all of content to fd, going on after partial writes and interruptions.
bool WriteAll(int fd, std::string_view content);

enum class TemporaryFile {
    UnnamedWhereSupported,  // O_TMPFILE, named with linkat once complete
    Named,                  // for file systems without unnamed files, and their tests
};

// Writes content in a new file beside the file and renames it over the file, keeping the
// file's mode; then syncs the directory, so that a save reported as done survives a power cut.
// A symbolic link at path stays, also one that leads nowhere yet: the file it leads to is the
// one written. The new file has a name, <file>.new-<pid>-<n>, only once it is complete, where
// the file system allows; such a file that a save left behind when its process died is removed
// by the next save. False when the content could not be written in full and made durable; the
// old file is then untouched, unless only the directory could not be synced.
bool ReplaceWholeFile(const std::string& path, std::string_view content,
                      TemporaryFile kind = TemporaryFile::UnnamedWhereSupported);

}  // namespace velmora
