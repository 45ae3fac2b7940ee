// One pass over the directory; most file systems say the type without a stat per entry.
#include "platform/posix/directory_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

namespace velmora {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool IsRegularFile(int dirFd, const dirent& entry) {
    if (entry.d_type == DT_REG) {
        return true;
    }
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat info {};
    return fstatat(dirFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

DirectoryFiles RegularFiles(const std::string& directory) {
    DirectoryFiles files;
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) {
        files.error = errno;
        return files;
    }
    const int dirFd = dirfd(dir.get());
    // readdir tells the end from a failure only by errno.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] != '.' && IsRegularFile(dirFd, *entry)) {
            files.names.emplace_back(entry->d_name);
        }
        errno = 0;
    }
    if (errno != 0) {
        files.error = errno;
        files.names.clear();
    }
    return files;
}

}  // namespace velmora
