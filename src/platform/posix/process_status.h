// What the system says of a process by its number: whether it still runs, and its group.
#pragma once

#include <sys/types.h>

#include <optional>

namespace velmora {

struct ProcessStatus {
    bool running;  // a process that has ended but is not yet reaped (a zombie) does not run
    pid_t group;
};

// Nothing when there is no such process, or /proc cannot tell.
std::optional<ProcessStatus> ReadProcessStatus(pid_t pid);

// Whether any process of group still runs; zombies do not count.
bool GroupStillRuns(pid_t group);

}  // namespace velmora
