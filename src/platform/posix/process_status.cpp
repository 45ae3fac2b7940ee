// Reading /proc/<pid>/stat: "pid (name) state ppid pgrp ...", where the name may hold anything
// but ends at the last ')'.
#include "platform/posix/process_status.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/posix/unique_handle.h"

namespace velmora {

std::optional<ProcessStatus> ReadProcessStatus(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) {
        return std::nullopt;
    }
    char stat[512];
    // One read of at most 511 bytes, null-terminated so that strrchr and sscanf stop there.
    const ssize_t got = ::read(file.Get(), stat, sizeof stat - 1);
    if (got <= 0) {
        return std::nullopt;
    }
    stat[got] = '\0';
    // The name may itself hold ')' or spaces, so parsing starts after the last ')'. The fields are
    // state, parent and group, and a state of 'Z' or 'X' counts as not running.
    const char* afterName = std::strrchr(stat, ')');
    char state = 0;
    long parent = 0;
    long group = 0;
    if (afterName == nullptr ||
        std::sscanf(afterName + 1, " %c %ld %ld", &state, &parent, &group) != 3) {
        return std::nullopt;
    }
    return ProcessStatus{state != 'Z' && state != 'X', static_cast<pid_t>(group)};
}

bool GroupStillRuns(pid_t group) {
    const UniqueDir proc(::opendir("/proc"));
    if (!proc) {
        // Without /proc, signal 0 only asks whether the group has any member at all.
        return ::kill(-group, 0) == 0;
    }
    while (const dirent* entry = ::readdir(proc.Get())) {
        // Only entries that start with a digit from 1 to 9 are process ids; "self" and the like
        // are skipped. A process that ends between readdir and open just yields nothing.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
            continue;
        }
        const std::optional<ProcessStatus> status =
            ReadProcessStatus(static_cast<pid_t>(std::atol(entry->d_name)));
        if (status && status->running && status->group == group) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora
