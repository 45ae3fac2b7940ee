// Taking, recognising as stale and releasing a lock file in QLockFile's form.
#include "platform/posix/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>
#include <vector>

#include "platform/posix/whole_file.h"

namespace velmora {
namespace {

// The lock file's modification time older, or further in the future, than this makes it stale
// whoever holds it.
constexpr std::chrono::seconds kStaleAfter(30);

// Gives text up to the first CR or LF, or an empty string when the file cannot be read.
std::string FirstLineOf(const char* path) {
    int error = 0;
    const std::optional<std::string> text = ReadWholeFile(path, error);
    return text ? text->substr(0, text->find_first_of("\r\n")) : std::string();
}

std::string MachineId() {
    std::string id = FirstLineOf("/var/lib/dbus/machine-id");
    return id.empty() ? FirstLineOf("/etc/machine-id") : id;
}

std::string BootId() {
    return FirstLineOf("/proc/sys/kernel/random/boot_id");
}

std::string HostName() {
    // One byte more than the longest name, with one less offered, so a zero always ends the
    // string.
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

// The file name of the program a process runs; empty when it does not run.
std::string ProgramOf(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::vector<char> target(PATH_MAX);
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0) {
        return {};
    }
    std::string path(target.data(), static_cast<std::size_t>(length));
    // The kernel appends this suffix when the program file has been replaced or removed, so a
    // process still running an old binary matches by name. Only the last path component is kept:
    // "/usr/bin/velmora" gives "velmora".
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() &&
        path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0) {
        path.resize(path.size() - kDeleted.size());
    }
    return path.substr(path.rfind('/') + 1);
}

// Five newline-ended lines: pid, program name, host name, machine id and boot id.
std::string Holder() {
    const pid_t self = ::getpid();
    return std::to_string(self) + "\n" + ProgramOf(self) + "\n" + HostName() + "\n" + MachineId() +
           "\n" + BootId() + "\n";
}

// A final newline adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" gives "a", "",
// "b".
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool IsStale(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;  // gone already: the next attempt takes it
    }
    const auto age =
        std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(info.st_mtime);
    if (age > kStaleAfter || age < -kStaleAfter) {
        return true;
    }
    int error = 0;
    const std::optional<std::string> text = ReadWholeFile(path, error);
    const std::vector<std::string> lines = LinesOf(text.value_or(std::string()));
    if (lines.size() < 3 || lines[0].empty() ||
        lines[0].find_first_not_of("0123456789") != std::string::npos || lines[0].size() > 9) {
        return false;  // not a holder this machine can check
    }
    // The machine id names the machine where there is one; the host name where there is not.
    const bool thisMachine =
        lines.size() > 3 && !lines[3].empty() ? lines[3] == MachineId() : lines[2] == HostName();
    if (!thisMachine) {
        return false;
    }
    // A different boot id means the holder ran before the last reboot.
    if (lines.size() > 4 && !lines[4].empty() && lines[4] != BootId()) {
        return true;
    }
    const auto pid = static_cast<pid_t>(std::stol(lines[0]));
    // The holder is gone, or its pid has been reused by another program, when the pid no longer
    // runs the program named in the file.
    return pid > 0 && ProgramOf(pid) != lines[1];
}

// Removes a stale lock, unless its holder turns out to keep it after all; false when it stays.
bool RemoveStale(const std::string& path) {
    // A holder that still keeps its flock makes the non-blocking flock fail, so a live lock is
    // never removed even when it looks stale. The inode check makes sure the name still refers to
    // the file that was opened, in case another process replaced it in between.
    const UniqueFd file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    return file && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
           ::fstat(file.Get(), &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_ino == named.st_ino && opened.st_dev == named.st_dev &&
           ::unlink(path.c_str()) == 0;
}

}  // namespace

std::optional<LockFile> LockFile::Take(const std::string& path,
                                       std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Retries wait 5, 10, 20, 40, 80 ms, and then 100 ms each.
    auto pause = std::chrono::milliseconds(5);
    for (;;) {
        // O_EXCL makes creation atomic: only one process can create the file.
        UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file) {
            if (WriteAll(file.Get(), Holder()) && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
                return LockFile(path, std::move(file));
            }
            ::unlink(path.c_str());
            return std::nullopt;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
        if (IsStale(path) && RemoveStale(path)) {
            // Retries at once, without checking the deadline, since the path is now free.
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

// Members are destroyed after this body, so the descriptor, and with it the flock, is released
// only after the name is gone.
LockFile::~LockFile() {
    // Removed while still held, so that nobody takes it for stale in between.
    if (m_file) {
        ::unlink(m_path.c_str());
    }
}

}  // namespace velmora
