// Processor use on Windows while a silent child runs: the runner's wait against 2 ms slices.
//
// Both watch a child that sleeps SECONDS (default 3) without a word: once through the real
// runner, child process and host, once through the wait the runner had before, which looked
// at the pipe and then waited up to 2 ms on the process, over and over, and let the window's
// messages run every 50 ms. A child that ends at once shows what starting and ending one costs.
// Under Wine, processor times come from Linux's schedstat files, to the nanosecond, for this
// process and for the Wine server.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "launch/emulator_runner.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_runner_host.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;
using win32::UniqueHandle;

// Counts what arrives instead of keeping it; a silent child sends nothing anyway.
class CountingPane final : public OutputPane {
public:
    void Clear() override { m_length = 0; }
    void Append(std::string_view text) override { m_length += text.size(); }
    void MakeReadOnly() override {}

private:
    std::size_t m_length = 0;
};

// The wait the runner had before: an anonymous pipe, looked at, then 2 ms on the process.
class SlicedChild final : public ChildProcess {
public:
    bool CreatePipe() override {
        SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!::CreatePipe(&read, &write, &security, 0)) {
            return false;
        }
        m_read = UniqueHandle(read);
        m_write = UniqueHandle(write);
        ::SetHandleInformation(m_read.Get(), HANDLE_FLAG_INHERIT, 0);
        return true;
    }
    bool Start(const std::string& commandLine, const std::string& workingDirectory) override {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        startup.hStdOutput = m_write.Get();
        startup.hStdError = m_write.Get();
        PROCESS_INFORMATION process{};
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              workingDirectory.c_str(), &startup, &process)) {
            return false;
        }
        ::CloseHandle(process.hThread);
        m_process = UniqueHandle(process.hProcess);
        m_write.Close();
        return true;
    }
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t available = std::min(Available(), size);
        DWORD read = 0;
        if (available == 0 ||
            !::ReadFile(m_read.Get(), buffer, static_cast<DWORD>(available), &read, nullptr)) {
            return 0;
        }
        return read;
    }
    WaitResult WaitForDataOrEnd(std::chrono::milliseconds timeout) override {
        const auto total = static_cast<DWORD>(timeout.count());
        for (DWORD waited = 0;; waited += 2) {
            if (Available() > 0) {
                return WaitResult::DataWaiting;
            }
            if (::WaitForSingleObject(m_process.Get(), std::min<DWORD>(2, total - waited)) ==
                WAIT_OBJECT_0) {
                return Available() > 0 ? WaitResult::DataWaiting : WaitResult::Ended;
            }
            if (waited + 2 >= total) {
                return WaitResult::TimedOut;
            }
        }
    }
    ChildExit Exit() const override { return {}; }
    bool Terminate() override { return ::TerminateProcess(m_process.Get(), 1) != FALSE; }

private:
    std::size_t Available() const {
        DWORD available = 0;
        return ::PeekNamedPipe(m_read.Get(), nullptr, 0, nullptr, &available, nullptr) ? available
                                                                                       : 0;
    }

    UniqueHandle m_read;
    UniqueHandle m_write;
    UniqueHandle m_process;
};

class SlicedFactory final : public ProcessFactory {
public:
    std::unique_ptr<ChildProcess> NewChild() override { return std::make_unique<SlicedChild>(); }
};

// The host the old wait ran with: every message, at least every 50 ms.
class PumpingHost final : public RunnerHost {
public:
    void KeepAlive() override {
        MSG message{};
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&message);
        }
    }
};

// Nanoseconds a Linux task has run, from its schedstat file; -1 where there is none.
long long RunTime(const std::string& schedstat) {
    std::ifstream in(schedstat);
    long long nanoseconds = -1;
    in >> nanoseconds;
    return in ? nanoseconds : -1;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Under Wine the Wine server opens files for its clients, so Z:\proc\self is the server.
const char kServerStat[] = "Z:\\proc\\self\\schedstat";

std::string FileName(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// This process's Linux process id under Wine: the one whose command line names this program's
// file (as a Windows path or as it was started) and has the same arguments; empty elsewhere.
std::string OwnLinuxProcess(int argc, char* argv[]) {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += std::string(argv[i]) + '\0';
    }
    std::string own;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return {};
    }
    do {
        const std::string pid = found.cFileName;
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string commandLine = ReadWhole("Z:\\proc\\" + pid + "\\cmdline");
        const std::size_t programEnd = commandLine.find('\0');
        if (programEnd != std::string::npos &&
            ::lstrcmpiA(FileName(commandLine.substr(0, programEnd)).c_str(),
                        FileName(self).c_str()) == 0 &&
            commandLine.compare(programEnd + 1, arguments.size(), arguments) == 0 &&
            commandLine.find_first_not_of('\0', programEnd + 1 + arguments.size()) ==
                std::string::npos) {
            own = pid;
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return own;
}

// Processor time in seconds: under Wine every thread's schedstat, to the nanosecond;
// elsewhere what Windows reports.
double OwnCpu(const std::string& linuxProcess) {
    if (!linuxProcess.empty()) {
        const std::string tasks = "Z:\\proc\\" + linuxProcess + "\\task\\";
        long long total = 0;
        WIN32_FIND_DATAA found{};
        HANDLE search = ::FindFirstFileA((tasks + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (found.cFileName[0] != '.') {
                    total += std::max(0LL, RunTime(tasks + found.cFileName + "\\schedstat"));
                }
            } while (::FindNextFileA(search, &found));
            ::FindClose(search);
            return static_cast<double>(total) / 1e9;
        }
    }
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

struct Cost {
    double wall = 0;
    double cpu = 0;
    double server = -1;  // seconds, or negative when unknown
};

Cost Measure(ProcessFactory& processes, RunnerHost& host, const std::string& commandLine,
             const std::string& linuxProcess) {
    CountingPane pane;
    CEmulatorRunner runner(processes, host);
    const long long serverStart = RunTime(kServerStat);
    const double cpuStart = OwnCpu(linuxProcess);
    const auto start = Clock::now();
    runner.RunAndCapture(pane, ".", commandLine);
    Cost cost;
    cost.wall = std::chrono::duration<double>(Clock::now() - start).count();
    cost.cpu = OwnCpu(linuxProcess) - cpuStart;
    const long long serverEnd = RunTime(kServerStat);
    if (serverStart >= 0 && serverEnd >= 0) {
        cost.server = static_cast<double>(serverEnd - serverStart) / 1e9;
    }
    return cost;
}

void Print(const char* label, const Cost& cost) {
    std::printf("%-18s wall %.3f s  cpu %.4f s = %6.3f %% of one core", label, cost.wall, cost.cpu,
                100.0 * cost.cpu / cost.wall);
    if (cost.server >= 0) {
        std::printf("  wine server %.4f s = %6.3f %%", cost.server,
                    100.0 * cost.server / cost.wall);
    }
    std::printf("\n");
}

}  // namespace
}  // namespace velmora::bench

int main(int argc, char* argv[]) {
    using namespace velmora;
    using namespace velmora::bench;
    if (argc > 2 && std::string(argv[1]) == "--sleep") {
        ::Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
        return 0;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const std::string linuxProcess = OwnLinuxProcess(argc, argv);
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string child = std::string("\"") + self + "\" --sleep " +
                              std::to_string(static_cast<unsigned long>(seconds * 1000));
    // A child that ends at once: what starting and ending one costs, whatever the wait.
    const std::string fixed = std::string("\"") + self + "\" --sleep 0";

    win32::WindowStack windows;
    win32::Win32RunnerHost host(windows);
    win32::Win32ProcessFactory processes;
    const Cost start = Measure(processes, host, fixed, linuxProcess);
    const Cost runner = Measure(processes, host, child, linuxProcess);
    PumpingHost pumping;
    SlicedFactory sliced;
    const Cost baseline = Measure(sliced, pumping, child, linuxProcess);

    std::printf("silent child: sleeps %.1f s (%d-bit program)%s\n", seconds,
                static_cast<int>(sizeof(void*) * 8),
                linuxProcess.empty() ? ", not under Wine: coarse processor times" : "");
    Print("start and end:", start);
    Print("runner:", runner);
    Print("2 ms slices:", baseline);
    std::printf("runner cpu / 2 ms slices cpu = %.3f  (goal: runner under 0.3 %% of one core)\n",
                baseline.cpu > 0 ? runner.cpu / baseline.cpu : 0.0);
    return 0;
}
