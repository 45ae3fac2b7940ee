// Starting the shell child, reading its pipe without blocking and waiting without spinning.
#include "platform/posix/posix_child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/pid_fd.h"
#include "platform/posix/process_status.h"

namespace velmora {
namespace {

constexpr char kShell[] = "/bin/sh";
// Without a pidfd the end of the child is noticed by polling waitpid this often.
constexpr int kReapIntervalMs = 10;
// How long an ended launch may take to stop by itself before it is killed.
constexpr std::chrono::seconds kGraceBeforeKill(3);

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(const char* directory, char* const argv[], int outFd, int errorFd) {
    // exec keeps ignored signals ignored and blocked ones blocked. A front end may ignore
    // SIGPIPE or block signals for its own sake; the emulator must start with the defaults, or
    // a writer into a closed pipe complains instead of ending, and signals never arrive.
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // A group of its own, so that the script and all it starts can be ended together.
    ::setpgid(0, 0);
    int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (::chdir(directory) == 0 && nullFd >= 0 && ::dup2(nullFd, STDIN_FILENO) >= 0 &&
        ::dup2(outFd, STDOUT_FILENO) >= 0 && ::dup2(outFd, STDERR_FILENO) >= 0) {
        ::execv(kShell, argv);
    }
    const int error = errno;
    (void)!::write(errorFd, &error, sizeof error);
    ::_exit(127);
}

ChildExit SignalExit(int number) {
    const char* abbreviation = ::sigabbrev_np(number);
    return ChildExit::Signal(
        number, abbreviation != nullptr ? std::string("SIG") + abbreviation : std::string());
}

}  // namespace

PosixChildProcess::~PosixChildProcess() {
    // A child still running is left alone rather than waited for.
    if (m_pid > 0 && !m_ended) {
        ::waitpid(m_pid, nullptr, WNOHANG);
    }
}

bool PosixChildProcess::CreatePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    m_readFd = UniqueFd(fds[0]);
    m_writeFd = UniqueFd(fds[1]);
    return true;
}

bool PosixChildProcess::Start(const std::string& commandLine, const std::string& workingDirectory) {
    // The child reports a failed chdir or exec through this pipe; exec closes it on success.
    int statusFds[2];
    if (::pipe2(statusFds, O_CLOEXEC) != 0) {
        m_readFd.Close();
        m_writeFd.Close();
        return false;
    }
    UniqueFd statusRead(statusFds[0]);
    UniqueFd statusWrite(statusFds[1]);
    std::string arg0 = "sh";
    std::string script = commandLine;
    char* argv[] = {arg0.data(), script.data(), nullptr};

    const pid_t pid = ::fork();
    if (pid == 0) {
        ExecChild(workingDirectory.c_str(), argv, m_writeFd.Get(), statusWrite.Get());
    }
    if (pid > 0) {
        ::setpgid(pid, pid);  // also here, so the group exists whichever side runs first
    }
    statusWrite.Close();
    int childError = 0;
    ssize_t got = 0;
    if (pid > 0) {
        do {
            got = ::read(statusRead.Get(), &childError, sizeof childError);
        } while (got < 0 && errno == EINTR);
    }
    m_writeFd.Close();  // the child holds its own copy; the pipe ends when every writer has gone
    if (pid < 0 || got > 0) {
        if (pid > 0) {
            ::waitpid(pid, nullptr, 0);
        }
        m_readFd.Close();
        return false;
    }
    m_pid = pid;
    m_pidFd = UniqueFd(OpenPidFd(pid));
    ::fcntl(m_readFd.Get(), F_SETFL, ::fcntl(m_readFd.Get(), F_GETFL) | O_NONBLOCK);
    return true;
}

std::size_t PosixChildProcess::Read(char* buffer, std::size_t size) {
    if (!m_readFd || m_pipeClosed) {
        return 0;
    }
    ssize_t got;
    do {
        got = ::read(m_readFd.Get(), buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got == 0) {
        m_pipeClosed = true;
    }
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool PosixChildProcess::ReapIfEnded() {
    if (!m_ended && m_pid > 0) {
        pid_t got;
        int status = 0;
        do {
            got = ::waitpid(m_pid, &status, WNOHANG);
        } while (got < 0 && errno == EINTR);
        // ECHILD: someone else reaped it, and how it ended is lost.
        m_ended = got == m_pid || (got < 0 && errno == ECHILD);
        if (got == m_pid) {
            m_exit = WIFSIGNALED(status) ? SignalExit(WTERMSIG(status))
                                         : ChildExit::Status(WEXITSTATUS(status));
        }
    }
    return m_ended;
}

bool PosixChildProcess::Terminate() {
    if (m_pid <= 0 || ReapIfEnded()) {
        return false;
    }
    if (m_terminating) {
        return true;
    }
    m_terminating = true;
    m_killAt = Clock::now() + kGraceBeforeKill;
    ::kill(-m_pid, SIGTERM);
    return true;
}

bool PosixChildProcess::GroupOutlivesTermination() {
    if (!m_terminating || m_killed) {
        return false;
    }
    if (Clock::now() >= m_killAt) {
        ::kill(-m_pid, SIGKILL);
        m_killed = true;
        return false;
    }
    return GroupStillRuns(m_pid);
}

ChildProcess::WaitResult PosixChildProcess::WaitForDataOrEnd(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (m_terminating && !m_killed) {
            deadline = std::min(deadline, m_killAt);
        }
        pollfd fds[2];
        nfds_t count = 0;
        int pipeIndex = -1;
        if (!m_pipeClosed && m_readFd) {
            pipeIndex = static_cast<int>(count);
            fds[count++] = {m_readFd.Get(), POLLIN, 0};
        }
        const bool watchPid = !m_ended && m_pidFd;
        int pidIndex = -1;
        if (watchPid) {
            pidIndex = static_cast<int>(count);
            fds[count++] = {m_pidFd.Get(), POLLIN, 0};
        }
        if (m_ended) {
            // Only what is already in the pipe still counts, unless what the script started
            // is being ended and still has time left to stop by itself.
            const bool groupLeft = GroupOutlivesTermination();
            const int waitMs = groupLeft ? kReapIntervalMs : 0;
            if (::poll(fds, count, waitMs) > 0 && pipeIndex >= 0) {
                if (fds[pipeIndex].revents & POLLIN) {
                    return WaitResult::DataWaiting;
                }
                if (fds[pipeIndex].revents & (POLLHUP | POLLERR)) {
                    m_pipeClosed = true;
                }
            }
            if (!groupLeft) {
                return WaitResult::Ended;
            }
            if (Clock::now() >= deadline) {
                return WaitResult::TimedOut;
            }
            continue;
        }
        // Rounded up: rounded down, poll wakes just short of the deadline and the rest of the
        // slice goes by in polls with a zero timeout, a spin of up to a millisecond per slice.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        int waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        if (!watchPid) {
            waitMs = std::min(waitMs, kReapIntervalMs);
        }
        const int ready = ::poll(fds, count, waitMs);
        if (ready < 0 && errno != EINTR) {
            return WaitResult::TimedOut;
        }
        if (pipeIndex >= 0 && ready > 0) {
            const short events = fds[pipeIndex].revents;
            if (events & POLLIN) {
                return WaitResult::DataWaiting;
            }
            if (events & (POLLHUP | POLLERR)) {
                m_pipeClosed = true;  // nothing more can come; only the child's end is awaited
            }
        }
        // With a pidfd, waitpid is only worth asking once the pidfd has said so.
        const bool mayHaveEnded = !watchPid || (ready > 0 && fds[pidIndex].revents != 0);
        if (mayHaveEnded && ReapIfEnded()) {
            continue;  // report data still waiting before the end
        }
        GroupOutlivesTermination();  // sends the kill once the grace time is over
        if (Clock::now() >= deadline) {
            return WaitResult::TimedOut;
        }
    }
}

}  // namespace velmora
