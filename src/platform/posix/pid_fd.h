// A descriptor that becomes readable once a child process has ended, where the kernel has one.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace velmora {

// -1 where the kernel gives none; the caller then asks waitpid now and then.
inline int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace velmora
