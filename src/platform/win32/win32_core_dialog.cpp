// Forwarding a dialog window's messages to the core, and the view the core works on.
#include "platform/win32/win32_core_dialog.h"

#include <commctrl.h>

#include <string>

#include "platform/win32/win32_help.h"
#include "res/resource.h"

namespace velmora::win32 {
namespace {

// The framework gives every dialog the help context 0x20000 plus its template id.
constexpr DWORD kDialogHelpContextBase = 0x20000;

// A multi-line edit without ES_WANTRETURN leaves Enter to the dialog, which then runs its
// default command, as on Windows; Wine's edit keeps Enter when the dialog has no button.
LRESULT CALLBACK LeaveEnterToDialog(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR) {
    // WM_GETDLGCODE is the dialog manager asking which keys the edit wants; lParam points at the
    // pending key message or is null. Only for an Enter key-down are DLGC_WANTALLKEYS and
    // DLGC_WANTMESSAGE cleared, so the dialog handles Enter; every other key keeps the edit's own
    // answer.
    if (message == WM_GETDLGCODE) {
        LRESULT code = ::DefSubclassProc(edit, message, wParam, lParam);
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
        }
        return code;
    }
    // WM_NCDESTROY is the last message the window receives, so the subclass is removed here; the
    // message itself still goes on to the default procedure below.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(edit, LeaveEnterToDialog, id);
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// Called for every child of the dialog; returning TRUE keeps the enumeration going.
// EM_SETLIMITTEXT with 0 raises an edit's text limit to the control's maximum. Only multi-line
// edits without ES_WANTRETURN are subclassed, so edits that ask for Enter keep it as a new line.
BOOL CALLBACK PrepareEdit(HWND child, LPARAM) {
    char className[16] = {};
    if (::GetClassNameA(child, className, sizeof className) > 0 &&
        ::lstrcmpiA(className, "Edit") == 0) {
        ::SendMessageA(child, EM_SETLIMITTEXT, 0, 0);
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        if ((style & ES_MULTILINE) != 0 && (style & ES_WANTRETURN) == 0) {
            ::SetWindowSubclass(child, LeaveEnterToDialog, 0, 0);
        }
    }
    return TRUE;
}

// The work area excludes the taskbar. MONITOR_DEFAULTTONEAREST means a window lying off every
// monitor still gets one, and cbSize must be set for GetMonitorInfoA to fill the structure.
RECT WorkAreaNear(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Dialogs without a position of their own open centred over a visible owner, else over the
// work area, and never reach past the work area's edges.
void CenterOverOwner(HWND dialog) {
    // The monitor comes from the owner even when it is hidden or minimised, but the dialog is then
    // centred over that monitor's work area. Example: an owner spanning x 100 to 900 and a dialog
    // 300 wide give x = (100 + 900 - 300) / 2 = 350. The right and bottom edges are clamped before
    // the left and top, so a dialog larger than the work area keeps its top-left corner visible.
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    const RECT area = WorkAreaNear(owner != nullptr ? owner : dialog);
    RECT over = area;
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &over);
    }
    RECT own{};
    ::GetWindowRect(dialog, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int x = (over.left + over.right - width) / 2;
    int y = (over.top + over.bottom - height) / 2;
    if (x + width > area.right)
        x = area.right - width;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (x < area.left)
        x = area.left;
    if (y < area.top)
        y = area.top;
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The icon is shared, which is why SetIcons can give it to windows without destroying it later.
HICON LoadAppIcon(HINSTANCE instance) {
    return ::LoadIconA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));
}

// Once the modal loop ends, the core dialog is detached so that it no longer calls a window that
// is gone. The result is the value given to EndDialog, or -1 if the window could not be created.
int CoreDialogWindow::Run(HWND owner) {
    const INT_PTR result = RunModal(m_instance, m_dialog.TemplateId(), owner);
    m_dialog.Attach(nullptr);
    return static_cast<int>(result);
}

std::optional<INT_PTR> CoreDialogWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_HELP:
            // For example, template 130 (0x82) gives help context 0x20082.
            ShowHelp(Handle(), kDialogHelpContextBase + m_dialog.TemplateId());
            return TRUE;
        case WM_DESTROY:
            // The pane and list wrappers are dropped while their controls still exist. Returning
            // nothing lets the default handling of WM_DESTROY continue.
            m_dialog.Attach(nullptr);
            m_windows.Pop(Handle());
            m_panes.clear();
            m_lists.clear();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The edits are prepared before the core's own initialisation, so any text the core sets is
// already unlimited. The core is attached before it runs, so it can use this view. Centring comes
// last and uses whatever size the window has at that point. Returning TRUE lets the system focus
// the first tab stop; FALSE means the core has set the focus itself.
INT_PTR CoreDialogWindow::OnInitDialog() {
    m_windows.Push(Handle());
    ::EnumChildWindows(Handle(), PrepareEdit, 0);
    m_dialog.Attach(this);
    const bool defaultFocus = m_dialog.OnInitDialog();
    if ((::GetWindowLongA(Handle(), GWL_STYLE) & DS_CENTER) == 0) {
        CenterOverOwner(Handle());
    }
    return defaultFocus ? TRUE : FALSE;
}

std::optional<INT_PTR> CoreDialogWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Menus and accelerators come without a control; of the controls only a button's click is
    // a command (Enter and Escape arrive as clicks of IDOK and IDCANCEL).
    if (lParam == 0 || code == BN_CLICKED) {
        if (m_dialog.OnCommand(static_cast<unsigned>(id))) {
            return TRUE;
        }
        return std::nullopt;
    }
    // Notification codes are defined per control class, so the same code from another kind of
    // control can mean something else. The class check keeps only list boxes.
    if (code == LBN_DBLCLK) {
        char className[16] = {};
        ::GetClassNameA(reinterpret_cast<HWND>(lParam), className, sizeof className);
        if (::lstrcmpiA(className, "ListBox") == 0) {
            OnListDoubleClick(id);
            return TRUE;
        }
    }
    return std::nullopt;
}

// Gives an empty string for a missing control or empty text. The buffer has room for the NUL, and
// the string is then cut to the count actually copied, which can be less than the reported length.
std::string CoreDialogWindow::GetItemText(int id) const {
    HWND item = ::GetDlgItem(Handle(), id);
    if (item == nullptr) {
        return {};
    }
    const int length = ::GetWindowTextLengthA(item);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(item, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// Copied into a std::string because a string_view need not end in a NUL.
void CoreDialogWindow::SetItemText(int id, std::string_view text) {
    ::SetDlgItemTextA(Handle(), id, std::string(text).c_str());
}

void CoreDialogWindow::EndDialog(int result) {
    ::EndDialog(Handle(), result);
}

// operator[] inserts an empty entry for a new id. The wrapper is built on the first request and
// reused after that, so each edit is subclassed once. A missing control leaves the entry empty and
// is looked up again on the next call.
OutputPane* CoreDialogWindow::FindOutputPane(int id) {
    auto& pane = m_panes[id];
    if (!pane) {
        HWND edit = ::GetDlgItem(Handle(), id);
        if (edit == nullptr) {
            return nullptr;
        }
        pane = std::make_unique<Win32OutputPane>(edit);
    }
    return pane.get();
}

RomList* CoreDialogWindow::FindRomList(int id) {
    auto& list = m_lists[id];
    if (!list) {
        if (::GetDlgItem(Handle(), id) == nullptr) {
            return nullptr;
        }
        list = std::make_unique<Win32RomList>(Handle(), id);
    }
    return list.get();
}

// FALSE returns the window's own copy of the system menu, which may be changed. Each call adds its
// own separator in front of its entry.
bool CoreDialogWindow::AppendSystemMenuEntry(unsigned id, std::string_view text) {
    HMENU menu = ::GetSystemMenu(Handle(), FALSE);
    if (menu == nullptr) {
        return false;
    }
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, id, std::string(text).c_str());
    return true;
}

void CoreDialogWindow::SetIcons() {
    HICON icon = LoadAppIcon(m_instance);
    ::SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

}  // namespace velmora::win32
