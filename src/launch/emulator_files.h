// What a launch asks the file system before it hands the emulator's name to an interpreter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

class EmulatorFiles {
public:
    enum class Kind { Missing, File, Folder };
    // Whether the interpreter can be started in a folder.
    enum class WorkingFolder { Usable, TooLong, OnNetwork };

    virtual ~EmulatorFiles() = default;
    virtual Kind KindOf(const std::string& path) const = 0;
    // True when path names a place by itself: not relative to the current folder or drive.
    virtual bool IsFullPath(const std::string& path) const = 0;
    virtual WorkingFolder AsWorkingFolder(const std::string& folder) const = 0;
    // The longest working folder the interpreter can be started in, in characters.
    virtual std::size_t WorkingFolderLimit() const = 0;
    // The extensions the interpreter tries, in this order, for a program named without one.
    virtual std::vector<std::string> ProgramExtensions() const = 0;
    // False when the interpreter looks for a program named without a folder only along the
    // search path, not in its working folder first.
    virtual bool SearchesWorkingFolderFirst() const = 0;
};

}  // namespace velmora
