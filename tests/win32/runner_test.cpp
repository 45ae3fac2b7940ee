// The runner on real child processes: floods, late output, line-end mixes, both streams.
#include <gtest/gtest.h>

#include <sstream>

#include "fakes/fake_services.h"
#include "launch/emulator_runner.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_output_pane.h"
#include "platform/win32/win32_runner_host.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

class RunnerTest : public ::testing::Test {
protected:
    // Runs output_child with arguments and returns what the real edit control shows.
    std::string Run(const std::string& arguments) {
        const std::string directory = ExecutableDirectory();
        win32::Win32OutputPane pane(m_window.Edit());
        CEmulatorRunner runner(m_processes, m_host);
        EXPECT_TRUE(runner.RunAndCapture(pane, directory,
                                         "\"" + directory + "\\output_child.exe\" " + arguments));
        return m_window.EditText();
    }

    TestWindow m_window;
    win32::Win32ProcessFactory m_processes;
    FakeMessageBox m_messageBox;
    win32::WindowStack m_windows;
    win32::Win32RunnerHost m_host{m_windows};
};

struct OutputCase {
    const char* arguments;
    const char* shown;
};

TEST_F(RunnerTest, EveryByteTheChildWritesIsShownWithPaneLineBreaks) {
    const OutputCase cases[] = {
        // NUL left out; CR LF, LF, a lone CR and a CR LF split over two writes each one break.
        {"mix", "crlf\r\nlf\r\ncr\r\nnulgonesplit\r\nend"},
        {"late", "written just before the end\r\n"},
        {"both", "to standard output\r\nto standard error\r\n"},
        {"stdin", "no input\r\n"},
    };
    for (const OutputCase& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.shown) << c.arguments;
    }
}

TEST_F(RunnerTest, FloodsOfSeveralAndOfFiftyMegabytesArriveWholeAndInOrder) {
    for (const std::size_t size : {std::size_t{3} << 20, std::size_t{50} << 20}) {
        SCOPED_TRACE(size);
        const std::string shown = Run("flood " + std::to_string(size));
        std::string expected;
        for (std::size_t line = 0; expected.size() < size; ++line) {
            expected += "line " + std::to_string(line) + " of the flood\n";
        }
        expected.resize(size);
        std::string withBreaks;
        withBreaks.reserve(size + size / 16);
        for (char c : expected) {
            if (c == '\n') {
                withBreaks += '\r';
            }
            withBreaks += c;
        }
        ASSERT_EQ(shown.size(), withBreaks.size());
        EXPECT_TRUE(shown == withBreaks);
    }
}

TEST_F(RunnerTest, EachRunStartsFromAnEmptyPane) {
    Run("both");
    EXPECT_EQ(Run("late"), "written just before the end\r\n");
}

TEST_F(RunnerTest, GrandchildHoldingThePipeIsNotWaitedFor) {
    const std::string shown = Run("grandchild");
    ASSERT_EQ(shown.rfind("grandchild ", 0), 0u) << shown;
    const DWORD id = std::stoul(shown.substr(11));
    win32::UniqueHandle grandchild(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
    ASSERT_TRUE(grandchild.Valid());
    // Returning while the grandchild still lives shows the runner did not wait for it.
    EXPECT_EQ(::WaitForSingleObject(grandchild.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ::TerminateProcess(grandchild.Get(), 0);
}

// True once the process is gone, or within a generous wait for a process being ended.
bool Ends(DWORD id) {
    win32::UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, id));
    return !process.Valid() || ::WaitForSingleObject(process.Get(), 30000) == WAIT_OBJECT_0;
}

// Asks to end the child once it has said who it and its grandchild are.
class EndingHost final : public RunnerHost {
public:
    explicit EndingHost(const TestWindow& window) : m_window(window) {}
    void KeepAlive() override {
        const std::string text = m_window.EditText();
        if (text.find("grandchild ") != std::string::npos &&
            text.find("\nchild ") != std::string::npos) {
            m_asked = true;
        }
    }
    bool EndRequested() const override { return m_asked; }

private:
    const TestWindow& m_window;
    bool m_asked = false;
};

TEST_F(RunnerTest, EndingTheChildEndsEverythingItStartedAndKeepsItsOutput) {
    EndingHost host(m_window);
    win32::Win32OutputPane pane(m_window.Edit());
    CEmulatorRunner runner(m_processes, host);
    const std::string directory = ExecutableDirectory();

    const RunOutcome outcome =
        runner.RunAndCapture(pane, directory, "\"" + directory + "\\output_child.exe\" tree");

    EXPECT_TRUE(outcome.endedByUser);
    std::istringstream lines(m_window.EditText());
    std::string word;
    DWORD grandchild = 0;
    DWORD child = 0;
    lines >> word >> grandchild >> word >> child;
    ASSERT_NE(child, 0u) << m_window.EditText();
    ASSERT_NE(grandchild, 0u);
    EXPECT_TRUE(Ends(child));
    EXPECT_TRUE(Ends(grandchild));
}

// Counts what reaches it: paints, and keys that should never arrive during a launch.
class CountingWindow {
public:
    CountingWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VelmoraCountingWindow";
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowExA(0, windowClass.lpszClassName, "counting",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                     nullptr, windowClass.hInstance, nullptr);
        // The first paint is its own, before anything runs.
        ::UpdateWindow(m_window);
        s_paints = 0;
        s_keys = 0;
    }
    ~CountingWindow() { ::DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

    static inline int s_paints = 0;
    static inline int s_keys = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            ++s_paints;
        } else if (message == WM_KEYDOWN) {
            ++s_keys;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

// Set by the thread timer, which fires only if the silent child's wait wakes for messages.
HANDLE g_release = nullptr;
void CALLBACK Release(HWND, UINT, UINT_PTR, DWORD) {
    ::SetEvent(g_release);
}

TEST_F(RunnerTest, SilentChildsWaitServesTheWindowButDropsItsInput) {
    const std::string name = "velmora-release-" + std::to_string(::GetCurrentProcessId());
    win32::UniqueHandle release(::CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
    g_release = release.Get();
    CountingWindow window;
    ::InvalidateRect(window.Handle(), nullptr, TRUE);
    ::PostMessageA(window.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, Release);

    const std::string shown = Run("wait " + name);

    ::KillTimer(nullptr, timer);
    EXPECT_EQ(shown, "released\r\n");
    EXPECT_GT(CountingWindow::s_paints, 0);
    EXPECT_EQ(CountingWindow::s_keys, 0);
}

}  // namespace
}  // namespace velmora::testing
