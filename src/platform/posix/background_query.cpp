// fork and exec with the child's priority, group and files set up in between; only
// async-signal-safe calls run in the child before exec.
#include "platform/posix/background_query.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/query_groups.h"
#include "platform/posix/whole_file.h"

namespace velmora {
namespace {

// The kernel's I/O priority: the idle class gets the disk only when nobody else wants it.
constexpr int kIoPrioWhoProcess = 1;
constexpr int kIoPrioClassIdle = 3;
constexpr int kIoPrioClassShift = 13;
constexpr int kLowestPriority = 19;
// Of standard error only the end counts: the emulator's verdict comes last, after a line
// for every broken archive it met.
constexpr std::size_t kErrorsKept = 64 * 1024;
// A pipe this large lets a writer of many small lines run on while the reader sleeps.
constexpr int kPipeSize = 1 << 20;
constexpr int kPollIntervalMs = 20;

void CloseFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

struct ChildFiles {
    int input;
    int output;
    int errors;
    int report;  // the errno of a failed start goes here
};

[[noreturn]] void RunChild(const char* program, char* const argv[], const char* directory,
                           const ChildFiles& files, pid_t parent) {
    ::setpgid(0, 0);
    // Should the program die without ending the query, the emulator does not outlive it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        ::_exit(127);
    }
    ::setpriority(PRIO_PROCESS, 0, kLowestPriority);
    ::syscall(SYS_ioprio_set, kIoPrioWhoProcess, 0, kIoPrioClassIdle << kIoPrioClassShift);
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(directory) == 0 && ::dup2(files.input, STDIN_FILENO) >= 0 &&
        ::dup2(files.output, STDOUT_FILENO) >= 0 && ::dup2(files.errors, STDERR_FILENO) >= 0) {
        ::execv(program, argv);
    }
    const int error = errno;
    (void)!::write(files.report, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

std::unique_ptr<BackgroundQuery> BackgroundQuery::Start(const Request& request, OutputSink sink) {
    std::unique_ptr<BackgroundQuery> query(new BackgroundQuery());
    query->m_streamed = request.streamed;
    query->m_sink = std::move(sink);
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    int report[2] = {-1, -1};
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    bool ready = input >= 0 && ::pipe2(errors, O_CLOEXEC) == 0 && ::pipe2(report, O_CLOEXEC) == 0;
    if (ready && request.streamed) {
        ready = ::pipe2(output, O_CLOEXEC) == 0;
        if (ready) {
            ::fcntl(output[1], F_SETPIPE_SZ, kPipeSize);
        }
    } else if (ready) {
        output[0] = output[1] = ::memfd_create("velmora-answer", MFD_CLOEXEC);
        ready = output[0] >= 0;
    }
    std::vector<std::string> strings;
    strings.push_back(request.program);
    strings.insert(strings.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& each : strings) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (ready) {
        // Until the group is held, a signal that ends the program would leave it behind.
        sigset_t previous;
        QueryGroups::BlockEndingSignals(&previous);
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0) {
            RunChild(request.program.c_str(), argv.data(), request.directory.c_str(),
                     ChildFiles{input, output[1], errors[1], report[1]}, parent);
        }
        if (pid > 0) {
            ::setpgid(pid, pid);  // also here, so the group exists whichever side runs first
            if (!QueryGroups::Hold(pid)) {
                ::kill(-pid, SIGKILL);
            }
        }
        QueryGroups::RestoreSignals(previous);
    }
    int startError = 0;
    if (pid > 0) {
        CloseFd(report[1]);
        ssize_t got;
        do {
            got = ::read(report[0], &startError, sizeof startError);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            startError = 0;  // exec closed the report: the program runs
        } else if (startError == 0) {
            startError = ECHILD;
        }
    }
    CloseFd(report[0]);
    CloseFd(report[1]);
    ::close(input);
    if (request.streamed) {
        CloseFd(output[1]);
    }
    CloseFd(errors[1]);
    query->m_outputFd = output[0];
    query->m_errorsFd = errors[0];
    if (pid <= 0) {
        return nullptr;
    }
    query->m_pid = pid;
    if (startError != 0) {
        query->End();
        return nullptr;
    }
    query->m_pidFd = OpenPidFd(pid);
    ::fcntl(query->m_errorsFd, F_SETFL, ::fcntl(query->m_errorsFd, F_GETFL) | O_NONBLOCK);
    if (request.streamed) {
        ::fcntl(query->m_outputFd, F_SETFL, ::fcntl(query->m_outputFd, F_GETFL) | O_NONBLOCK);
    }
    return query;
}

BackgroundQuery::~BackgroundQuery() {
    End();
    CloseFd(m_outputFd);
    CloseFd(m_errorsFd);
}

std::vector<int> BackgroundQuery::Watched() const {
    std::vector<int> fds;
    if (m_ended) {
        return fds;
    }
    if (m_streamed && m_outputFd >= 0) {
        fds.push_back(m_outputFd);
    }
    if (m_errorsFd >= 0) {
        fds.push_back(m_errorsFd);
    }
    if (m_pidFd >= 0) {
        fds.push_back(m_pidFd);
    }
    return fds;
}

void BackgroundQuery::ReadErrors() {
    char buffer[16384];
    while (m_errorsFd >= 0) {
        const ssize_t got = ::read(m_errorsFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (got == 0) {
                CloseFd(m_errorsFd);
            }
            return;
        }
        m_errors.append(buffer, static_cast<std::size_t>(got));
        if (m_errors.size() > 2 * kErrorsKept) {
            m_errors.erase(0, m_errors.size() - kErrorsKept);
        }
    }
}

void BackgroundQuery::ReadOutput() {
    char buffer[65536];
    while (m_streamed && m_outputFd >= 0) {
        const ssize_t got = ::read(m_outputFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (got == 0) {
                CloseFd(m_outputFd);
            }
            return;
        }
        if (m_sink) {
            m_sink(std::string_view(buffer, static_cast<std::size_t>(got)));
        }
    }
}

bool BackgroundQuery::Service() {
    if (m_ended) {
        return true;
    }
    ReadOutput();
    ReadErrors();
    // Asked without reaping, so that the group's number stays taken until it is killed.
    siginfo_t info{};
    int asked;
    do {
        asked = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (asked != 0 && errno == EINTR);
    if (asked != 0 && errno == ECHILD) {
        Finish(-1);  // reaped by someone else: how it ended is lost
        return true;
    }
    if (asked != 0 || info.si_pid != m_pid) {
        return false;
    }
    Finish(info.si_code == CLD_EXITED ? info.si_status : -1);
    return true;
}

void BackgroundQuery::Finish(int status) {
    ::kill(-m_pid, SIGKILL);
    QueryGroups::Release(m_pid);
    pid_t reaped;
    do {
        reaped = ::waitpid(m_pid, nullptr, 0);
    } while (reaped < 0 && errno == EINTR);
    m_ended = true;
    m_exitStatus = status;
    CloseFd(m_pidFd);
    // What the program wrote before it ended; nothing that stayed behind writes any more.
    ReadOutput();
    ReadErrors();
    if (m_streamed) {
        CloseFd(m_outputFd);
    }
    CloseFd(m_errorsFd);
}

void BackgroundQuery::End() {
    if (m_pid > 0 && !m_ended) {
        Finish(-1);
    }
}

bool BackgroundQuery::WaitForEnd(std::chrono::steady_clock::time_point deadline) {
    while (!Service()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            End();
            return false;
        }
        std::vector<pollfd> fds;
        for (int fd : Watched()) {
            fds.push_back({fd, POLLIN, 0});
        }
        const int wait = NeedsPolling() ? std::min<int>(kPollIntervalMs, left.count())
                                        : static_cast<int>(left.count());
        ::poll(fds.data(), fds.size(), wait);
    }
    return true;
}

std::string BackgroundQuery::TakeOutput() {
    if (m_streamed || m_outputFd < 0) {
        return {};
    }
    std::optional<std::string> output = ReadAll(m_outputFd);
    CloseFd(m_outputFd);
    return output ? std::move(*output) : std::string();
}

std::string BackgroundQuery::TakeErrors() {
    if (m_errors.size() > kErrorsKept) {
        m_errors.erase(0, m_errors.size() - kErrorsKept);
    }
    return std::move(m_errors);
}

}  // namespace velmora
