// Reads the names of the regular files of a directory.
#pragma once

#include <string>
#include <vector>

namespace velmora {

struct DirectoryFiles {
    std::vector<std::string> names;
    int error = 0;  // the errno of a directory that could not be read; 0 when it was read
};

// The regular files of directory (a symbolic link to one counts), without directories and
// without names that begin with a dot, in no particular order; no names and the reason when
// the directory cannot be read, or reading it fails half-way.
DirectoryFiles RegularFiles(const std::string& directory);

}  // namespace velmora
