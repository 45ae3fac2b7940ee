// A file is replaced by a complete new one beside it, so nothing planted there is followed and
// no reader, nor a save that dies midway, ever leaves half of it.
#include "platform/posix/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/posix/unique_handle.h"

namespace velmora {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;
constexpr char kTemporaryMark[] = ".new-";

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Where the symbolic links at path lead, also when the last one leads nowhere yet: the file a
// save writes. Nothing, with errno set, for a loop or a link that cannot be read.
std::optional<std::string> LinkEnd(std::string path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::vector<char> target(static_cast<std::size_t>(info.st_size) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;  // it changed meanwhile; the save is simply not done
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string TemporaryName(const std::string& name, int attempt) {
    return name + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// The process that wrote a temporary file for name: its name is name.new-<pid>-<attempt>.
std::optional<pid_t> WriterOf(std::string_view entry, const std::string& name) {
    const std::string prefix = name + kTemporaryMark;
    if (entry.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    entry.remove_prefix(prefix.size());
    const std::size_t dash = entry.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 9 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(entry.substr(0, dash)) ||
        !digits(entry.substr(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::atol(std::string(entry.substr(0, dash)).c_str()));
}

// Removes the temporary files that saves of name left behind when their process died midway.
void RemoveLeftovers(int directory, const std::string& name) {
    UniqueFd listed(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const UniqueDir entries(listed ? ::fdopendir(listed.Get()) : nullptr);
    if (!entries) {
        return;
    }
    listed.Release();  // the stream closes it
    while (const dirent* entry = ::readdir(entries.Get())) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name, name);
        if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH) {
            ::unlinkat(directory, entry->d_name, 0);
        }
    }
}

// Writes content to file whole, with the mode it is to have, and makes it durable.
bool Fill(int file, std::string_view content, std::optional<mode_t> mode) {
    bool ok = WriteAll(file, content);
    if (mode) {
        ok = ::fchmod(file, *mode) == 0 && ok;
    }
    return ::fsync(file) == 0 && ok;
}

// A complete new file in directory under a temporary name, which it gets only once complete
// where the file system can make a file without a name; empty when it could not be made.
std::string WriteTemporary(int directory, const std::string& name, std::string_view content,
                           std::optional<mode_t> mode, TemporaryFile kind) {
    if (kind == TemporaryFile::UnnamedWhereSupported) {
        UniqueFd unnamed(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (unnamed) {
            if (!Fill(unnamed.Get(), content, mode)) {
                return {};
            }
            const std::string self = "/proc/self/fd/" + std::to_string(unnamed.Get());
            for (int attempt = 0; attempt < 100; ++attempt) {
                const std::string temporary = TemporaryName(name, attempt);
                if (::linkat(AT_FDCWD, self.c_str(), directory, temporary.c_str(),
                             AT_SYMLINK_FOLLOW) == 0 ||
                    ::linkat(unnamed.Get(), "", directory, temporary.c_str(), AT_EMPTY_PATH) == 0) {
                    if (unnamed.Close()) {
                        return temporary;
                    }
                    ::unlinkat(directory, temporary.c_str(), 0);
                    return {};
                }
                if (errno != EEXIST) {
                    break;  // no way to name it here: write a named one instead
                }
            }
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return {};
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(name, attempt);
        // The mode before the umask, as a newly created settings file gets.
        UniqueFd file(
            ::openat(directory, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file && errno == EEXIST) {
            continue;
        }
        if (!file) {
            return {};
        }
        if (Fill(file.Get(), content, mode) && file.Close()) {
            return temporary;
        }
        ::unlinkat(directory, temporary.c_str(), 0);
        return {};
    }
    return {};
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, int& error) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::optional<std::string> content = file ? ReadAll(file.Get()) : std::nullopt;
    error = content ? 0 : errno;
    return content;
}

std::optional<std::string> ReadAll(int fd) {
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t wrote = ::write(fd, content.data(), content.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view content, TemporaryFile kind) {
    const std::optional<std::string> target = LinkEnd(path);
    if (!target) {
        return false;
    }
    const std::string name = NameOf(*target);
    const UniqueFd directory(
        ::open(DirectoryOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) {
        return false;
    }
    RemoveLeftovers(directory.Get(), name);
    struct stat old {};
    std::optional<mode_t> mode;
    if (::fstatat(directory.Get(), name.c_str(), &old, 0) == 0) {
        mode = old.st_mode & 07777;
    }
    const std::string temporary = WriteTemporary(directory.Get(), name, content, mode, kind);
    if (temporary.empty()) {
        return false;
    }
    if (::renameat(directory.Get(), temporary.c_str(), directory.Get(), name.c_str()) != 0) {
        ::unlinkat(directory.Get(), temporary.c_str(), 0);
        return false;
    }
    // The rename itself is only durable once the directory is; a file system that cannot sync
    // a directory says EINVAL, and has nothing more to do.
    return ::fsync(directory.Get()) == 0 || errno == EINVAL;
}

}  // namespace velmora
