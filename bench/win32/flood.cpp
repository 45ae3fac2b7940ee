// A flood of output on Windows: the stand-in's megabytes through the real runner, child
// process, host and pane, against the same stand-in writing into NUL.
//
// For each size (default 10, 50 and 270 megabytes) a fresh process of this program measures:
// the baseline, flood_writer with its output sent to NUL; the same into a plain anonymous
// pipe, read and thrown away, which is what moving the bytes costs at all; the same through
// the runner into a pane that only counts; and the launch, from RunAndCapture's start until
// it has returned and the window has painted. Meanwhile another thread sends the window
// WM_NULL every 20 ms and keeps the longest wait for the answer.
// Printed: the times, their ratios to the baseline, that longest wait, the text the pane
// holds, what it left out, and the process's peak memory (working set and private bytes).
#include <windows.h>
// After windows.h, which declares what it uses.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "launch/emulator_runner.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_output_pane.h"
#include "platform/win32/win32_runner_host.h"
#include "platform/win32/win32_window_stack.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;
using win32::UniqueHandle;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string OwnDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory = path;
    return directory.substr(0, directory.rfind('\\'));
}

std::string WriterCommand(unsigned megabytes) {
    return "\"" + OwnDirectory() + "\\flood_writer.exe\" " + std::to_string(megabytes);
}

// Starts the stand-in, hidden, with its output and errors on output; its process handle.
UniqueHandle StartWriter(unsigned megabytes, HANDLE output) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    std::string line = WriterCommand(megabytes);
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", line.c_str());
        std::exit(1);
    }
    ::CloseHandle(process.hThread);
    return UniqueHandle(process.hProcess);
}

// The stand-in alone, its output thrown away by the system.
double Baseline(unsigned megabytes) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    UniqueHandle nul(::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr));
    const Clock::time_point start = Clock::now();
    const UniqueHandle process = StartWriter(megabytes, nul.Get());
    ::WaitForSingleObject(process.Get(), INFINITE);
    return Seconds(Clock::now() - start);
}

// The stand-in into an anonymous pipe that is read, 64 KB at a time, and thrown away: what
// moving the bytes from one process to another costs at all.
double PlainPipe(unsigned megabytes) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ::CreatePipe(&read, &write, &inheritable, 0);
    UniqueHandle reading(read);
    UniqueHandle writing(write);
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    const Clock::time_point start = Clock::now();
    const UniqueHandle process = StartWriter(megabytes, write);
    writing.Close();
    std::vector<char> buffer(64 * 1024);
    DWORD count = 0;
    while (::ReadFile(read, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) &&
           count > 0) {
    }
    ::WaitForSingleObject(process.Get(), INFINITE);
    return Seconds(Clock::now() - start);
}

void RunMessages() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// Sends the window WM_NULL every 20 ms and keeps the longest time an answer took.
class Pinger {
public:
    explicit Pinger(HWND window)
        : m_thread([this, window] {
              while (!m_stop) {
                  const Clock::time_point sent = Clock::now();
                  DWORD_PTR result = 0;
                  ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &result);
                  const double waited = Seconds(Clock::now() - sent);
                  double longest = m_longest.load();
                  while (waited > longest && !m_longest.compare_exchange_weak(longest, waited)) {
                  }
                  ::Sleep(20);
              }
              m_done = true;
          }) {}
    ~Pinger() { Stop(); }
    // The longest wait since the last call.
    double TakeLongest() { return m_longest.exchange(0.0); }
    void Stop() {
        m_stop = true;
        // A WM_NULL on its way waits for this thread to take it.
        while (m_thread.joinable() && !m_done) {
            RunMessages();
            ::Sleep(1);
        }
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<double> m_longest{0.0};
    std::thread m_thread;
};

// The main window's output pane as the template makes it: 354 x 98 dialog units.
struct Window {
    Window() {
        main = ::CreateWindowExA(WS_EX_APPWINDOW, "Static", "Velmora flood",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 560, 420,
                                 nullptr, nullptr, nullptr, nullptr);
        edit = ::CreateWindowExA(WS_EX_STATICEDGE, "Edit", "",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL |
                                     WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                 10, 220, 530, 160, main, nullptr, nullptr, nullptr);
        ::SendMessageA(edit, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        ::UpdateWindow(main);
    }
    ~Window() { ::DestroyWindow(main); }
    HWND main = nullptr;
    HWND edit = nullptr;
};

// Counts what arrives: the runner and the pipe alone, without a pane to show it.
class CountingPane final : public OutputPane {
public:
    void Clear() override { bytes = 0; }
    void Append(std::string_view text) override { bytes += text.size(); }
    void MakeReadOnly() override {}
    std::uint64_t bytes = 0;
};

int MeasureOne(unsigned megabytes) {
    const double baseline = Baseline(megabytes);
    const double plainPipe = PlainPipe(megabytes);

    Window window;
    win32::WindowStack windows;
    windows.Push(window.main);
    win32::Win32RunnerHost host(windows);
    win32::Win32ProcessFactory processes;
    win32::Win32OutputPane pane(window.edit);
    pane.MakeReadOnly();
    RunMessages();

    CEmulatorRunner runner(processes, host);
    CountingPane counting;
    Clock::time_point start = Clock::now();
    runner.RunAndCapture(counting, OwnDirectory(), WriterCommand(megabytes));
    const double runnerAlone = Seconds(Clock::now() - start);

    Pinger pinger(window.main);
    start = Clock::now();
    const RunOutcome outcome = runner.RunAndCapture(pane, OwnDirectory(), WriterCommand(megabytes));
    // The window takes input again once it has painted what arrived last.
    ::UpdateWindow(window.main);
    RunMessages();
    const double launch = Seconds(Clock::now() - start);
    const double longestWait = pinger.TakeLongest();
    pinger.Stop();

    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(::GetCurrentProcess(),
                           reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    const int held = ::GetWindowTextLengthA(window.edit);
    std::printf(
        "%zu-bit, %4u MB: baseline %5.2f s | launch %6.2f s (%5.2fx) | plain pipe %5.2f s "
        "(%5.2fx) | runner into a counting pane %5.2f s (%5.2fx) | longest WM_NULL wait %5.3f "
        "s | pane holds %.1f MB, %llu bytes not shown (capacity %.0f MB)%s | peak working set "
        "%.0f MB, peak private %.0f MB\n",
        sizeof(void*) * 8, megabytes, baseline, launch, launch / baseline, plainPipe,
        plainPipe / baseline, runnerAlone, runnerAlone / baseline, longestWait, held / 1048576.0,
        static_cast<unsigned long long>(outcome.bytesNotShown), pane.Capacity() / 1048576.0,
        outcome ? "" : " (launch failed)", memory.PeakWorkingSetSize / 1048576.0,
        memory.PeakPagefileUsage / 1048576.0);
    std::fflush(stdout);
    return outcome ? 0 : 1;
}

}  // namespace
}  // namespace velmora::bench

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--one") {
        return velmora::bench::MeasureOne(
            static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    }
    std::vector<unsigned> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {10, 50, 270};
    }
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    int status = 0;
    // Each size in a process of its own, so that its peak memory is its own.
    for (const unsigned megabytes : sizes) {
        std::string line = "\"" + std::string(self) + "\" --one " + std::to_string(megabytes);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process)) {
            return 1;
        }
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        ::GetExitCodeProcess(process.hProcess, &code);
        status |= static_cast<int>(code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    return status;
}
