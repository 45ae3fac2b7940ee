// The child process on POSIX: "/bin/sh <script>" with stdout and stderr on one pipe.
#pragma once

#include <sys/types.h>

#include "launch/child_process.h"
#include "platform/posix/unique_handle.h"

namespace velmora {

class PosixChildProcess final : public ChildProcess {
public:
    PosixChildProcess() = default;
    PosixChildProcess(const PosixChildProcess&) = delete;
    PosixChildProcess& operator=(const PosixChildProcess&) = delete;
    ~PosixChildProcess() override;

    bool CreatePipe() override;
    // commandLine is the path of a shell script, run by /bin/sh as its one argument.
    bool Start(const std::string& commandLine, const std::string& workingDirectory) override;
    std::size_t Read(char* buffer, std::size_t size) override;
    WaitResult WaitForDataOrEnd(std::chrono::milliseconds timeout) override;
    ChildExit Exit() const override { return m_exit; }
    // The script's whole process group: TERM, then KILL once three seconds have passed.
    bool Terminate() override;

private:
    using Clock = std::chrono::steady_clock;

    bool ReapIfEnded();
    // While ending the group: true while some of it still runs within its grace time.
    bool GroupOutlivesTermination();

    UniqueFd m_readFd;
    UniqueFd m_writeFd;
    UniqueFd m_pidFd;  // readable once the child has ended; none where the kernel has none
    pid_t m_pid = -1;
    bool m_ended = false;
    bool m_pipeClosed = false;  // every writer has closed the pipe
    ChildExit m_exit;
    bool m_terminating = false;
    bool m_killed = false;
    Clock::time_point m_killAt;
};

class PosixProcessFactory final : public ProcessFactory {
public:
    std::unique_ptr<ChildProcess> NewChild() override {
        return std::make_unique<PosixChildProcess>();
    }
};

}  // namespace velmora
