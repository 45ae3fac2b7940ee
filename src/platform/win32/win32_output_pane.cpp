// The pane's text, the edit control's messages it answers, and the clipboard.
#include "platform/win32/win32_output_pane.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "ui/launch_report.h"

namespace velmora::win32 {
namespace {

// The subclass id and the drag timer share a value because they belong to different id spaces. The
// paint timer needs a value of its own, since WM_TIMER tells the two timers apart only by wParam.
constexpr UINT_PTR kSubclassId = 0x564F;  // "VO"
constexpr UINT_PTR kDragTimer = 0x564F;
// While a drag lasts, this timer repeats Drag at the last mouse point every 50 ms, so the drag
// continues even when the mouse is still.
constexpr UINT kDragInterval = 50;
// Output arriving repaints the pane at most this often: painting after every read would take
// longer than the reading.
constexpr UINT_PTR kPaintTimer = 0x5650;
// 40 ms allows at most 25 repaints a second from arriving output.
constexpr std::chrono::milliseconds kPaintInterval(40);
// The most text the pane holds. A 32-bit process keeps this much of its 2 GB of address space
// for the text from the start; a 64-bit one is held to what a user could scroll through.
constexpr std::uint64_t kCapacity =
    sizeof(void*) == 4 ? std::uint64_t{384} << 20 : std::uint64_t{4} << 30;

// Commands start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
// dismissed.
enum MenuCommand { kCopy = 1, kSelectAll };

// These messages read or move the view or the selection, so Handle calls Settle before them
// whenever output has arrived since the last layout.
bool ActsOnTheView(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case EM_GETFIRSTVISIBLELINE:
        case EM_LINESCROLL:
        case EM_POSFROMCHAR:
        case EM_CHARFROMPOS:
            return true;
        default:
            return false;
    }
}

// Puts text on the clipboard in format; false when it cannot.
bool PutOnClipboard(UINT format, const void* data, std::size_t size) {
    // The clipboard needs movable global memory. Once SetClipboardData succeeds, the system owns
    // the block; on failure it is freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return false;
    }
    void* locked = ::GlobalLock(memory);
    std::memcpy(locked, data, size);
    ::GlobalUnlock(memory);
    if (::SetClipboardData(format, memory) == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    return true;
}

std::wstring Wide(std::string_view text) {
    // The conversion API takes an int length, so text longer than INT_MAX bytes is converted only
    // up to that point.
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

}  // namespace

// WM_SETFONT with FALSE takes over the edit's current font without a repaint, and Settle then lays
// out the empty pane.
Win32OutputPane::Win32OutputPane(HWND edit) : m_edit(edit) {
    // Room for the whole capacity and the lines that close a launch, kept from the start.
    m_text.ReserveAddressSpace(static_cast<std::size_t>(kCapacity) + (1 << 20));
    ::SetWindowSubclass(m_edit, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    Handle(WM_SETFONT, ::SendMessageA(m_edit, WM_GETFONT, 0, 0), FALSE);
    Settle();
}

Win32OutputPane::~Win32OutputPane() {
    // m_edit is null once the window has seen WM_NCDESTROY, and then there is nothing to undo.
    // Invalidating with erase lets the edit's own painting take over again.
    if (m_edit != nullptr) {
        ::KillTimer(m_edit, kDragTimer);
        ::KillTimer(m_edit, kPaintTimer);
        ::RemoveWindowSubclass(m_edit, Proc, kSubclassId);
        ::InvalidateRect(m_edit, nullptr, TRUE);
    }
}

// Scroll position, measured width, selection and refused count are all reset, so new output starts
// with a fresh view and may be stored again after a memory failure.
void Win32OutputPane::Clear() {
    m_text.Clear();
    m_top = 0;
    m_left = 0;
    m_contentWidth = 0;
    m_measuredLongest = 0;
    m_showEnd = false;
    m_anchor = m_cursor = 0;
    m_refused = 0;
    if (m_edit != nullptr) {
        Settle();
        ::InvalidateRect(m_edit, nullptr, FALSE);
    }
}

void Win32OutputPane::Append(std::string_view text) {
    // After one allocation failure, everything that follows is only counted in m_refused until
    // Clear, so the notice stays the last text in the pane.
    if (m_refused > 0) {
        m_refused += text.size();
        return;
    }
    try {
        m_text.Append(text);
    } catch (const std::bad_alloc&) {
        // Out of memory below the capacity: the rest is left out, but not without a word.
        m_refused = text.size();
        try {
            m_text.Append(std::string("\r\n") + kNoMemoryForOutputText + "\r\n");
        } catch (const std::bad_alloc&) {
        }
    }
    m_showEnd = true;
    // A waiting paint timer already covers this text. Otherwise the pane repaints at once if the
    // interval has passed, or sets the timer for the rest of it, rounded up and at least 1 ms.
    // Example: if the next paint is due at 100 ms and text arrives at 85 ms, the timer is set for
    // 15 ms.
    if (m_edit == nullptr || m_paintTimerSet) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now >= m_nextPaint) {
        m_nextPaint = now + kPaintInterval;
        ::InvalidateRect(m_edit, nullptr, FALSE);
    } else {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_nextPaint - now);
        ::SetTimer(m_edit, kPaintTimer, static_cast<UINT>(std::max<long long>(wait.count(), 1)),
                   nullptr);
        m_paintTimerSet = true;
    }
}

void Win32OutputPane::MakeReadOnly() {
    if (m_edit != nullptr) {
        ::SendMessageA(m_edit, EM_SETREADONLY, TRUE, 0);
    }
}

std::uint64_t Win32OutputPane::Capacity() const {
    return kCapacity;
}

// Selection values are byte offsets into the stored text. EmptyClipboard makes this window the
// clipboard owner. Both an ANSI and a UTF-16 copy are offered, each size including its terminator.
void Win32OutputPane::Copy() const {
    const Range selected = Selection();
    if (selected.start >= selected.end || !::OpenClipboard(m_edit)) {
        return;
    }
    ::EmptyClipboard();
    std::string bytes(m_text.All().substr(selected.start, selected.end - selected.start));
    const std::wstring wide = Wide(bytes);
    PutOnClipboard(CF_TEXT, bytes.c_str(), bytes.size() + 1);
    PutOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    ::CloseClipboard();
}

// Copy is greyed out when there is no selection, and Select All when the pane is empty.
// TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND, so the command is run
// here.
void Win32OutputPane::ShowMenu(POINT screen) {
    const Range selected = Selection();
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING | (selected.start < selected.end ? 0 : MF_GRAYED), kCopy,
                  "&Copy");
    ::AppendMenuA(menu, MF_STRING | (m_text.Size() > 0 ? 0 : MF_GRAYED), kSelectAll, "Select &All");
    const int command = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         screen.x, screen.y, 0, m_edit, nullptr);
    ::DestroyMenu(menu);
    if (command == kCopy) {
        Copy();
    } else if (command == kSelectAll) {
        Select(0, m_text.Size());
    }
}

// A Unicode window is answered in UTF-16 units, any other window in bytes; both counts are capped
// at INT_MAX.
LRESULT Win32OutputPane::TextLength() const {
    const std::string_view all = m_text.All();
    if (::IsWindowUnicode(m_edit)) {
        return ::MultiByteToWideChar(CP_ACP, 0, all.data(),
                                     static_cast<int>(std::min<std::size_t>(all.size(), INT_MAX)),
                                     nullptr, 0);
    }
    return static_cast<LRESULT>(std::min<std::size_t>(all.size(), INT_MAX));
}

// size is the buffer's capacity in characters, NUL included. At most size - 1 characters are
// copied and then terminated; for example, size 10 and 25 characters of text copy 9. The return
// value leaves out the NUL.
LRESULT Win32OutputPane::GetText(WPARAM size, LPARAM buffer) const {
    if (size == 0 || buffer == 0) {
        return 0;
    }
    const std::string_view all = m_text.All();
    // A window subclassed through the Unicode entry points is asked in UTF-16.
    if (::IsWindowUnicode(m_edit)) {
        const std::wstring wide = Wide(all);
        const std::size_t copied = std::min<std::size_t>(wide.size(), size - 1);
        auto* out = reinterpret_cast<wchar_t*>(buffer);
        std::copy_n(wide.data(), copied, out);
        out[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    const std::size_t copied = std::min<std::size_t>(all.size(), size - 1);
    auto* out = reinterpret_cast<char*>(buffer);
    std::copy_n(all.data(), copied, out);
    out[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

// The text replaces the contents. With -1 the size includes the NUL; std::max(size, 1) keeps one
// byte when the conversion fails and returns 0, so the resize below cannot underflow. Example:
// L"ab" gives 3, then "ab".
void Win32OutputPane::SetText(LPARAM text) {
    Clear();
    if (text == 0) {
        return;
    }
    if (::IsWindowUnicode(m_edit)) {
        const auto* wide = reinterpret_cast<const wchar_t*>(text);
        const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(std::max(size, 1)), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes.data(), size, nullptr, nullptr);
        bytes.resize(bytes.size() - 1);
        Append(bytes);
    } else {
        Append(reinterpret_cast<const char*>(text));
    }
}

// self is the pane pointer given to SetWindowSubclass. At WM_NCDESTROY the subclass is removed and
// m_edit cleared, so the destructor no longer touches the window.
LRESULT CALLBACK Win32OutputPane::Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    Win32OutputPane& pane = *reinterpret_cast<Win32OutputPane*>(self);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(edit, Proc, kSubclassId);
        pane.m_edit = nullptr;
        return ::DefSubclassProc(edit, message, wParam, lParam);
    }
    if (const std::optional<LRESULT> answer = pane.Handle(message, wParam, lParam)) {
        return *answer;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

std::optional<LRESULT> Win32OutputPane::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse coordinates are signed, because they are negative left of or above the pane while the
    // mouse is captured. The point is only meaningful for the mouse messages that use it.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // What the user and the messages below act on is the view after the last output.
    if (m_showEnd && ActsOnTheView(message)) {
        Settle();
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(m_edit, &paint);
            Paint(dc, paint.rcPaint);
            ::EndPaint(m_edit, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client{};
            ::GetClientRect(m_edit, &client);
            Paint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claiming the background as erased stops the system from clearing it before Paint
            // draws.
            return 1;
        case WM_SETFONT:
            UseFont(wParam != 0 ? reinterpret_cast<HFONT>(wParam)
                                : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
            if (lParam != 0) {
                ::InvalidateRect(m_edit, nullptr, FALSE);
            }
            return std::nullopt;  // the control keeps the font for WM_GETFONT
        case WM_SIZE:
            ::DefSubclassProc(m_edit, message, wParam, lParam);
            Settle();
            ::InvalidateRect(m_edit, nullptr, FALSE);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            UINT lines = 3;
            ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            // One notch is WHEEL_DELTA; a positive delta scrolls up. Example: a delta of 240 with
            // 3 lines per notch moves the top line up by 6. A partial delta below one notch gives
            // 0 here. The system setting replaces the default of 3 when it can be read.
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            ScrollTo(static_cast<long long>(m_top) - static_cast<long long>(notches) * lines,
                     m_left);
            return 0;
        }
        case WM_KEYDOWN:
            if (OnKey(wParam)) {
                return 0;
            }
            return std::nullopt;
        case WM_CHAR:
            // Ctrl+A and Ctrl+C were taken as keys already; the control must not act on them.
            if (wParam == 0x01 || wParam == 0x03) {
                return 0;
            }
            return std::nullopt;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ::InvalidateRect(m_edit, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN: {
            ::SetFocus(m_edit);
            const std::size_t position = PositionAt(point);
            // Shift extends the selection from the existing anchor. Capture keeps mouse moves
            // arriving while the pointer is outside the pane.
            Select((wParam & MK_SHIFT) != 0 ? m_anchor : position, position);
            m_dragging = true;
            m_dragPoint = point;
            ::SetCapture(m_edit);
            ::SetTimer(m_edit, kDragTimer, kDragInterval, nullptr);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (m_dragging) {
                m_dragPoint = point;
                Drag(point);
            }
            return 0;
        case WM_TIMER:
            if (wParam == kPaintTimer) {
                ::KillTimer(m_edit, kPaintTimer);
                m_paintTimerSet = false;
                m_nextPaint = Clock::now() + kPaintInterval;
                ::InvalidateRect(m_edit, nullptr, FALSE);
                return 0;
            }
            if (wParam != kDragTimer) {
                return std::nullopt;
            }
            if (m_dragging) {
                Drag(m_dragPoint);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (m_dragging) {
                m_dragging = false;
                ::KillTimer(m_edit, kDragTimer);
                // On WM_CAPTURECHANGED the capture is already gone, so it is only released on a
                // button-up.
                if (message == WM_LBUTTONUP) {
                    ::ReleaseCapture();
                }
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            const Range word = WordAt(PositionAt(point));
            Select(word.start, word.end);
            return 0;
        }
        case WM_RBUTTONDOWN:
            ::SetFocus(m_edit);
            return 0;
        case WM_CONTEXTMENU: {
            POINT screen = point;
            if (lParam == -1) {  // from the keyboard: at the pane's top left
                screen = POINT{0, 0};
                ::ClientToScreen(m_edit, &screen);
            }
            ShowMenu(screen);
            return 0;
        }
        case WM_COPY:
            Copy();
            return 0;
        // The pane's text changes only through Append and WM_SETTEXT, so editing messages are
        // answered without effect.
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_REPLACESEL:
            return 0;
        case WM_GETTEXTLENGTH:
            return TextLength();
        case WM_GETTEXT:
            return GetText(wParam, lParam);
        case WM_SETTEXT:
            SetText(lParam);
            return TRUE;
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(m_text.LineCount());
        case EM_GETFIRSTVISIBLELINE:
            return static_cast<LRESULT>(m_top);
        case EM_LINESCROLL:
            // lParam counts lines; wParam counts characters, which m_charWidth turns into m_left's
            // units.
            ScrollTo(static_cast<long long>(m_top) + static_cast<long long>(lParam),
                     static_cast<long long>(m_left) +
                         static_cast<long long>(static_cast<int>(wParam)) * m_charWidth);
            return TRUE;
        case EM_SETSEL: {
            // A negative position means the end of the text, so (0, -1) selects everything. A
            // start of -1 removes the selection and leaves the cursor where it is.
            const auto position = [&](LPARAM value) {
                return value < 0 ? m_text.Size() : static_cast<std::size_t>(value);
            };
            if (static_cast<int>(wParam) == -1) {
                Select(m_cursor, m_cursor);
            } else {
                Select(position(static_cast<LPARAM>(static_cast<int>(wParam))),
                       position(static_cast<LPARAM>(static_cast<int>(lParam))));
            }
            return 0;
        }
        case EM_GETSEL: {
            const Range selected = Selection();
            if (wParam != 0) {
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selected.start);
            }
            if (lParam != 0) {
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selected.end);
            }
            // The packed return holds only 16 bits per value, so it gives -1 once the end passes
            // 0xFFFF; the pointers still get the full values as DWORDs.
            return selected.end > 0xFFFF ? -1 : MAKELRESULT(selected.start, selected.end);
        }
        case EM_POSFROMCHAR: {
            const POINT at = PointOf(static_cast<std::size_t>(wParam));
            return MAKELRESULT(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
        }
        case EM_CHARFROMPOS: {
            const std::size_t position = PositionAt(point);
            const std::size_t line = m_text.LineOf(position);
            // Both the position and the line are capped at 0xFFFF to fit the packed 16-bit halves.
            return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(position, 0xFFFF)),
                               static_cast<WORD>(std::min<std::size_t>(line, 0xFFFF)));
        }
        case EM_SETREADONLY:
        case WM_ENABLE:
        case WM_STYLECHANGED:
            ::InvalidateRect(m_edit, nullptr, FALSE);
            // The pane repaints, and the control still handles the message itself so that it keeps
            // its own state.
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace velmora::win32
