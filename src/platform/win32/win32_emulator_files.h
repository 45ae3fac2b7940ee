// The file system's answers about the emulator, as cmd.exe will find it.
#pragma once

#include "launch/emulator_files.h"

namespace velmora::win32 {

class Win32EmulatorFiles final : public EmulatorFiles {
public:
    Kind KindOf(const std::string& path) const override;
    bool IsFullPath(const std::string& path) const override;
    // A folder longer than WorkingFolderLimit() cannot be a process's current folder, and
    // cmd.exe starts in the Windows folder instead of a network share.
    WorkingFolder AsWorkingFolder(const std::string& folder) const override;
    std::size_t WorkingFolderLimit() const override;
    // PATHEXT, or cmd.exe's own list when it is not set.
    std::vector<std::string> ProgramExtensions() const override;
    // Unless NoDefaultCurrentDirectoryInExePath is set.
    bool SearchesWorkingFolderFirst() const override;
};

}  // namespace velmora::win32
