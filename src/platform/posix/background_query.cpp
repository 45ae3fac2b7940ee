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

#include "platform/posix/pid_fd.h"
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

// Both ends of a fresh pipe, closed on exec; none when it cannot be made.
bool MakePipe(UniqueFd& read, UniqueFd& write) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    read = UniqueFd(fds[0]);
    write = UniqueFd(fds[1]);
    return true;
}

void MakeNonBlocking(const UniqueFd& fd) {
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) | O_NONBLOCK);
}

// Hands what waits on fd to take, without blocking; closes fd once the pipe has ended.
template <typename Take>
void ReadAvailable(UniqueFd& fd, Take take) {
    char buffer[65536];
    while (fd) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got == 0) {
            fd.Close();
        }
        if (got <= 0) {
            return;
        }
        take(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

}  // namespace

std::unique_ptr<BackgroundQuery> BackgroundQuery::Start(const Request& request, OutputSink sink) {
    std::unique_ptr<BackgroundQuery> query(new BackgroundQuery());
    query->m_streamed = request.streamed;
    query->m_sink = std::move(sink);
    const UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    UniqueFd outputEnd;  // the child's
    UniqueFd errorsEnd;
    UniqueFd report;
    UniqueFd reportEnd;
    bool ready = input && MakePipe(query->m_errors, errorsEnd) && MakePipe(report, reportEnd);
    if (ready && request.streamed) {
        ready = MakePipe(query->m_output, outputEnd);
        if (ready) {
            ::fcntl(outputEnd.Get(), F_SETPIPE_SZ, kPipeSize);
        }
    } else if (ready) {
        query->m_output = UniqueFd(::memfd_create("velmora-answer", MFD_CLOEXEC));
        ready = static_cast<bool>(query->m_output);
    }
    if (!ready) {
        return nullptr;
    }
    std::vector<std::string> strings;
    strings.push_back(request.program);
    strings.insert(strings.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& each : strings) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);

    // Until the group is held, a signal that ends the program would leave it behind.
    sigset_t previous;
    QueryGroups::BlockEndingSignals(&previous);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int output = request.streamed ? outputEnd.Get() : query->m_output.Get();
        RunChild(request.program.c_str(), argv.data(), request.directory.c_str(),
                 ChildFiles{input.Get(), output, errorsEnd.Get(), reportEnd.Get()}, parent);
    }
    if (pid > 0) {
        ::setpgid(pid, pid);  // also here, so the group exists whichever side runs first
        if (!QueryGroups::Hold(pid)) {
            ::kill(-pid, SIGKILL);
        }
    }
    QueryGroups::RestoreSignals(previous);
    if (pid < 0) {
        return nullptr;
    }
    query->m_pid = pid;
    // The child holds its own copies; a pipe ends when every writer has gone.
    outputEnd.Close();
    errorsEnd.Close();
    reportEnd.Close();
    int startError = 0;
    ssize_t got;
    do {
        got = ::read(report.Get(), &startError, sizeof startError);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {  // exec closes the report unwritten when the program runs
        query->End();
        return nullptr;
    }
    query->m_pidFd = UniqueFd(OpenPidFd(pid));
    MakeNonBlocking(query->m_errors);
    if (request.streamed) {
        MakeNonBlocking(query->m_output);
    }
    return query;
}

BackgroundQuery::~BackgroundQuery() {
    End();
}

std::vector<int> BackgroundQuery::Watched() const {
    std::vector<int> fds;
    if (m_ended) {
        return fds;
    }
    if (m_streamed && m_output) {
        fds.push_back(m_output.Get());
    }
    if (m_errors) {
        fds.push_back(m_errors.Get());
    }
    if (m_pidFd) {
        fds.push_back(m_pidFd.Get());
    }
    return fds;
}

void BackgroundQuery::ReadPipes() {
    if (m_streamed) {
        ReadAvailable(m_output, [this](std::string_view part) {
            if (m_sink) {
                m_sink(part);
            }
        });
    }
    ReadAvailable(m_errors, [this](std::string_view part) {
        m_errorsEnd += part;
        if (m_errorsEnd.size() > 2 * kErrorsKept) {
            m_errorsEnd.erase(0, m_errorsEnd.size() - kErrorsKept);
        }
    });
}

bool BackgroundQuery::Service() {
    if (m_ended) {
        return true;
    }
    ReadPipes();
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
    m_pidFd.Close();
    // What the program wrote before it ended; nothing that stayed behind writes any more.
    ReadPipes();
    if (m_streamed) {
        m_output.Close();
    }
    m_errors.Close();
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
    if (m_streamed || !m_output) {
        return {};
    }
    std::optional<std::string> output = ReadAll(m_output.Get());
    m_output.Close();
    return output ? std::move(*output) : std::string();
}

std::string BackgroundQuery::TakeErrors() {
    if (m_errorsEnd.size() > kErrorsKept) {
        m_errorsEnd.erase(0, m_errorsEnd.size() - kErrorsKept);
    }
    return std::move(m_errorsEnd);
}

}  // namespace velmora
