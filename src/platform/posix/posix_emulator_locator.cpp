// The PATH search of a POSIX shell: the first entry that holds an executable regular file wins.
#include "platform/posix/posix_emulator_locator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace velmora {
namespace {

// getcwd is retried with the buffer doubled each time it reports ERANGE, so a 600-byte path takes
// 256, then 512, then 1024; any other error gives an empty string, which callers read as an
// unknown current directory.
std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// A path that starts with '/' comes back unchanged. Any other path is joined to the current
// directory, with a slash added only when that directory lacks one: "bin/mame" gives "/bin/mame"
// in "/" and "/home/a/bin/mame" in "/home/a". When the current directory cannot be read, the path
// stays relative.
std::string Absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    const std::string current = CurrentDirectory();
    if (current.empty()) {
        return path;
    }
    return current.back() == '/' ? current + path : current + '/' + path;
}

std::string SearchPath() {
    if (const char* path = std::getenv("PATH")) {
        return path;
    }
    // The system's own default, as the shell uses when PATH is unset.
    const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
    std::string fallback(size, '\0');
    if (size == 0 || ::confstr(_CS_PATH, fallback.data(), size) == 0) {
        return "/bin:/usr/bin";
    }
    // confstr counts the terminating null in size, so a value of "/bin:/usr/bin" gives size 14 and
    // is cut to its 13 characters.
    fallback.resize(size - 1);
    return fallback;
}

// stat follows symbolic links, so a link to an executable file counts. Directories are excluded
// even though access grants X_OK on searchable ones.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// An empty entry of PATH stands for the current directory.
std::string FindOnPath(const std::string& name) {
    const std::string path = SearchPath();
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(':', start);
        // When no ':' is left, substr with npos takes the rest. "/usr/bin::/bin" yields
        // "/usr/bin", "" and "/bin", and the empty entry leaves the bare name, which stat resolves
        // against the current directory.
        const std::string directory =
            path.substr(start, end == std::string::npos ? end : end - start);
        const std::string candidate = directory.empty() || directory.back() == '/'
                                          ? directory + name
                                          : directory + '/' + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

}  // namespace

EmulatorLocation PosixEmulatorLocator::Locate(const std::string& mamePath) {
    EmulatorLocation where;
    if (mamePath.find('/') != std::string::npos) {
        where.path = Absolute(mamePath);
    } else if (std::string found = FindOnPath(mamePath); !found.empty()) {
        where.path = Absolute(found);
    } else {
        where.path = mamePath;
        where.directory = CurrentDirectory();
        return where;
    }
    // "/usr/bin/mame" gives "/usr/bin"; "/mame" has its slash at 0 and gives "/" rather than an
    // empty string.
    const std::size_t slash = where.path.rfind('/');
    where.directory = slash == 0 ? "/" : where.path.substr(0, slash);
    return where;
}

}  // namespace velmora
