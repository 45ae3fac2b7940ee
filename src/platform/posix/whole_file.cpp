// A temporary file created exclusively beside the target, so nothing planted there is followed.
#include "platform/posix/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/posix/unique_handle.h"

namespace velmora {
namespace {

// The file a symbolic link at path leads to; path itself otherwise.
std::string Target(const std::string& path) {
    // lstat looks at path itself, so a link is seen as a link here rather than as the file it
    // leads to.
    struct stat info {};
    // A path that cannot be inspected, or that is not a link, is used as given.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    // Given nullptr, realpath allocates the resolved name, hence the free deleter; a link whose
    // target cannot be resolved yields nothing, and path is used.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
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
        // Each read is at the offset equal to what has been read so far, so the descriptor's own
        // position neither matters nor moves.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        // End of file: an empty file gives an empty string, not nothing.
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
        // A write of zero bytes would otherwise loop forever, so it counts as a failure.
        if (wrote <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view content) {
    const std::string target = Target(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // With target a/settings.ini, pid 4321 and attempt 0 this is a/settings.ini.new-4321-0;
        // O_EXCL refuses any existing name, link or not, and the next number is tried.
        temporary = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // The mode before the umask, as a newly created settings file gets.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any failure other than a name already taken ends the whole call.
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, content);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type.
    if (existed) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0 && ok;
    }
    // Each step runs even after an earlier one failed, because ok comes last in every &&, so close
    // is never skipped; fsync comes before rename so the name never leads to unwritten data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // rename replaces target in one step within its directory; on any failure the temporary file
    // is removed and target keeps its old content.
    if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace velmora
