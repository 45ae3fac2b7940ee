// The message pump that runs while a child runs, and the one question it may ask.
#include "platform/win32/win32_runner_host.h"

#include <commctrl.h>

#include "platform/win32/win32_module.h"
#include "ui/launch_report.h"

namespace velmora::win32 {
namespace {

// Enough to repaint after each chunk without letting a flood of messages hold the runner.
constexpr int kMessagesPerCall = 64;

bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) ||
           message == WM_NCMOUSEHOVER || message == WM_NCMOUSELEAVE || message == WM_INPUT;
}

bool PressedWithAlt(const MSG& message) {
    return (HIWORD(message.lParam) & KF_ALTDOWN) != 0;
}

}  // namespace

Win32RunnerHost::~Win32RunnerHost() {
    LaunchEnded();
}

void Win32RunnerHost::LaunchStarted() {
    HWND main = m_windows.MainWindow();
    m_endRequested = false;
    if (m_main == nullptr && main != nullptr &&
        ::SetWindowSubclass(main, DuringLaunch, 0, reinterpret_cast<DWORD_PTR>(this))) {
        m_main = main;
        m_focus = ::GetFocus();
    }
}

bool Win32RunnerHost::TakesInput(const MSG& message) const {
    if (m_main == nullptr || (message.hwnd != m_main && !::IsChild(m_main, message.hwnd))) {
        return false;
    }
    switch (message.message) {
        // The close box; the system menu's icon, whose menu offers Close and whose
        // double-click closes.
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCLBUTTONDBLCLK:
            return message.hwnd == m_main &&
                   (message.wParam == HTCLOSE || message.wParam == HTSYSMENU);
        // Alt+F4, and Alt+Space for the system menu.
        case WM_SYSKEYDOWN:
            return PressedWithAlt(message) &&
                   (message.wParam == VK_F4 || message.wParam == VK_SPACE);
        case WM_SYSCHAR:
            return PressedWithAlt(message) && message.wParam == ' ';
        default:
            return false;
    }
}

void Win32RunnerHost::KeepAlive() {
    MSG message{};
    for (int i = 0; i < kMessagesPerCall && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
         ++i) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsInput(message.message) && !TakesInput(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

void Win32RunnerHost::AskToEnd() {
    if (m_asking || m_endRequested) {
        return;
    }
    m_asking = true;
    // The box disables the main window while it is open, so it cannot be asked twice.
    const int answer = ::MessageBoxA(m_main, kEndEmulatorQuestion, ApplicationName().c_str(),
                                     MB_YESNO | MB_ICONQUESTION);
    m_asking = false;
    m_endRequested = answer == IDYES;
}

LRESULT CALLBACK Win32RunnerHost::DuringLaunch(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    Win32RunnerHost& host = *reinterpret_cast<Win32RunnerHost*>(self);
    if (message == WM_CLOSE) {
        host.AskToEnd();
        return 0;
    }
    if (message == WM_SYSCOMMAND) {
        switch (wParam & 0xFFF0) {
            case SC_CLOSE:
                host.AskToEnd();
                return 0;
            // The system menu opens, by its icon or by Alt+Space, but not the menu bar.
            case SC_MOUSEMENU:
                break;
            case SC_KEYMENU:
                if (lParam != ' ') {
                    return 0;
                }
                break;
            // The system's own requests, and restoring a window the desktop minimized.
            case SC_MINIMIZE:
            case SC_RESTORE:
            case SC_SCREENSAVE:
            case SC_MONITORPOWER:
            case SC_TASKLIST:
            case SC_HOTKEY:
                break;
            default:  // moving, sizing, About: the window's own commands wait
                return 0;
        }
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void Win32RunnerHost::LaunchEnded() {
    if (m_main == nullptr) {
        return;
    }
    ::RemoveWindowSubclass(m_main, DuringLaunch, 0);
    if (m_focus != nullptr && ::IsWindow(m_focus)) {
        ::SetFocus(m_focus);
    }
    m_main = nullptr;
    m_focus = nullptr;
}

}  // namespace velmora::win32
