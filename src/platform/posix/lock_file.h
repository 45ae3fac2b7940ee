// The lock QLockFile takes, taken the same way, so that QSettings and the program never write
// the same file at once.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/posix/unique_handle.h"

namespace velmora {

// A lock is a file made exclusively, naming its holder one item a line: the process id, the
// program's name, the host name, the machine id and the boot id. Its holder keeps it open with
// an flock() while it holds it, and removes it when done. A lock is stale when its holder no
// longer runs on this machine, runs another program or ran before the last boot, or when it
// is older than 30 s; a stale lock is removed, but never while its holder keeps its flock().
class LockFile {
public:
    // Takes the lock at path, waiting up to patience while another holds it; nothing when it
    // cannot be had.
    static std::optional<LockFile> Take(const std::string& path,
                                        std::chrono::milliseconds patience);

    LockFile(LockFile&&) = default;
    LockFile& operator=(LockFile&&) = delete;
    ~LockFile();

private:
    LockFile(std::string path, UniqueFd file) : m_path(std::move(path)), m_file(std::move(file)) {}

    std::string m_path;
    UniqueFd m_file;
};

}  // namespace velmora
