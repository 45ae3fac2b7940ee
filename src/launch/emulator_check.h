// Whether the configured emulator can be started as it is named, before anything is written.
#pragma once

#include <cstddef>
#include <string>

#include "launch/emulator_files.h"
#include "text/code_page.h"

namespace velmora {

struct EmulatorProblem {
    enum class Reason {
        None,
        NotFullPath,      // the path does not begin with a drive or a network share
        Missing,          // nothing is there
        Folder,           // a folder is there, not a program
        FolderTooLong,    // its folder's path is too long to work in
        FolderOnNetwork,  // its folder is a network share, which cannot be worked in
    };
    Reason reason = Reason::None;
    std::size_t folderLength = 0;  // FolderTooLong: in characters
    std::size_t folderLimit = 0;   // FolderTooLong: the most the interpreter takes

    explicit operator bool() const { return reason != Reason::None; }
};

// Checks that mamePath names an existing file by a full path, and that folder, where it is
// started, can be the interpreter's working folder.
EmulatorProblem CheckEmulator(const std::string& mamePath, const std::string& folder,
                              const EmulatorFiles& files, const CodePage& codePage);

}  // namespace velmora
