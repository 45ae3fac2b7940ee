// Keeps the main window painted during a launch while it takes no input but the close box.
#pragma once

#include <windows.h>

#include "launch/runner_host.h"
#include "platform/win32/win32_window_stack.h"

namespace velmora::win32 {

class Win32RunnerHost final : public RunnerHost {
public:
    explicit Win32RunnerHost(WindowStack& windows) : m_windows(windows) {}
    ~Win32RunnerHost() override;
    Win32RunnerHost(const Win32RunnerHost&) = delete;
    Win32RunnerHost& operator=(const Win32RunnerHost&) = delete;

    // From here on the main window's system commands go through this host: closing it asks
    // whether to end the emulator, and the others that would act on the window are dropped.
    void LaunchStarted() override;
    // Runs every waiting message except input, which is dropped; only the ways to close the
    // main window are let through.
    void KeepAlive() override;
    // The child's wait wakes for every message, so nothing needs a time-out.
    std::chrono::milliseconds IdleWait() const override { return std::chrono::hours(24); }
    // True once the user has answered Yes to the question.
    bool EndRequested() const override { return m_endRequested; }
    // Gives the main window its commands and its focus back.
    void LaunchEnded() override;

private:
    static LRESULT CALLBACK DuringLaunch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    bool TakesInput(const MSG& message) const;
    void AskToEnd();

    WindowStack& m_windows;
    HWND m_main = nullptr;  // the main window while a launch runs
    HWND m_focus = nullptr;
    bool m_asking = false;
    bool m_endRequested = false;
};

}  // namespace velmora::win32
