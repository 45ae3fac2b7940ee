// Where the emulator's answers are kept between runs, and what identifies an emulator and the
// files of a ROM folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/answer_cache.h"

namespace velmora {

// $XDG_CACHE_HOME/velmora, or ~/.cache/velmora; empty when there is no home to put it in.
std::string AnswersDirectory();

// The text kept under name ("names", "details", "verdicts"); nothing when there is none or it
// cannot be read.
std::optional<std::string> ReadAnswers(std::string_view name);
// Replaces the text kept under name at once, so that no reader ever sees half of it; false
// when it cannot be written, which leaves the old text as it was.
bool KeepAnswers(std::string_view name, std::string_view text);

// The emulator at path as it is now: resolved, with its size and modification time.
std::optional<EmulatorIdentity> IdentifyEmulator(const std::string& path);

// The stamps of the files names in directory (a symbolic link gives its target's); a file that
// has gone since it was listed is left out.
std::vector<FileStamp> StampFiles(const std::string& directory,
                                  const std::vector<std::string>& names);

}  // namespace velmora
