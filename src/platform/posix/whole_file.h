// Reading a file whole, and replacing one whole so that no reader ever sees half of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Nothing when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes content beside the file and renames it over the file, keeping the file's mode. A
// symbolic link at path stays, and the file it leads to is the one replaced. False when the
// content could not be written in full; the old file is then untouched.
bool ReplaceWholeFile(const std::string& path, std::string_view content);

}  // namespace velmora
