// A text is written under a fresh name in the same directory and renamed over the old one.
// It is not synced: after a crash a cut text is only a broken cache, which is asked again.
#include "platform/posix/answer_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/posix/unique_handle.h"
#include "platform/posix/whole_file.h"

namespace velmora {
namespace {

// Combines seconds and nanoseconds into one count of nanoseconds, so that two times can be
// compared as single numbers; for example, 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Makes each missing directory of path, for the user alone.
bool MakeDirectories(const std::string& path) {
    // The search starts after the first character, so the leading slash of an absolute path never
    // yields an empty part; "/home/u/.cache/velmora" makes "/home", "/home/u" and
    // "/home/u/.cache", and the last round, where find gives npos, makes the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // An existing entry counts as done whatever it is; mode 0700 is further narrowed by the
        // umask.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

}  // namespace

// Only absolute values are accepted: an empty or relative XDG_CACHE_HOME falls through to HOME.
// The environment is read again on each call.
std::string AnswersDirectory() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/velmora";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/velmora";
    }
    return {};
}

// Every failure, whether the file is missing or unreadable, comes back as nothing; the errno is
// dropped.
std::optional<std::string> ReadAnswers(std::string_view name) {
    const std::string directory = AnswersDirectory();
    if (directory.empty()) {
        return std::nullopt;
    }
    int error = 0;
    return ReadWholeFile(directory + '/' + std::string(name), error);
}

// Nothing is written when there is no directory or it cannot be made.
bool KeepAnswers(std::string_view name, std::string_view text) {
    const std::string directory = AnswersDirectory();
    if (directory.empty() || !MakeDirectories(directory)) {
        return false;
    }
    // The leading dot hides the file from listings, and mkostemp replaces the six X's with a
    // unique suffix, so concurrent writers never share a temporary file.
    std::string temporary = directory + "/." + std::string(name) + "-XXXXXX";
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file) {
        return false;
    }
    bool written = WriteAll(file.Get(), text);
    // Close runs even when the write failed, so the descriptor is gone before any unlink, and a
    // failure reported only at close also fails the write.
    written = file.Close() && written;
    const std::string path = directory + '/' + std::string(name);
    // rename within one directory swaps the name over at once; on any failure the temporary file
    // is removed and the old text stays.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// realpath resolves symbolic links, so two paths to the same program give one identity; it
// allocates with malloc, hence free as the deleter. A directory or other non-regular file gives
// nothing.
std::optional<EmulatorIdentity> IdentifyEmulator(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    struct stat info {};
    if (!resolved || ::stat(resolved.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return EmulatorIdentity{resolved.get(), static_cast<std::uint64_t>(info.st_size),
                            Nanoseconds(info.st_mtim)};
}

// Each name is looked up relative to the directory opened once, following symbolic links; a name
// that cannot be stated is skipped, so the result may be shorter than names but keeps their order.
// A directory that cannot be opened gives no stamps.
std::vector<FileStamp> StampFiles(const std::string& directory,
                                  const std::vector<std::string>& names) {
    std::vector<FileStamp> stamps;
    const UniqueFd folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        return stamps;
    }
    stamps.reserve(names.size());
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folder.Get(), name.c_str(), &info, 0) == 0) {
            stamps.push_back(
                {name, static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim)});
        }
    }
    return stamps;
}

}  // namespace velmora
