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

// Writes content beside the file and renames it over the file, keeping the file's mode. A
// symbolic link at path stays, and the file it leads to is the one replaced. False when the
// content could not be written in full; the old file is then untouched.
bool ReplaceWholeFile(const std::string& path, std::string_view content);

}  // namespace velmora
