// Gathering the output and handing it to the edit control piece by piece.
#include "platform/win32/win32_output_pane.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace velmora::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x564F;  // "VO"
constexpr UINT_PTR kTimerId = 0x564F;
// At most about twenty hand-overs a second, and never more than half of the thread's time.
constexpr std::chrono::milliseconds kMinimumPause(50);
// A piece takes the control about this long.
constexpr std::chrono::milliseconds kPieceTime(100);
constexpr std::size_t kSmallestPiece = 64 * 1024;
constexpr std::size_t kLargestPiece = 16 << 20;
constexpr std::size_t kFirstPiece = 256 * 1024;

// Edit-control positions are 32-bit; a text longer than that cannot be in the control.
WPARAM Position(std::size_t position) {
    return static_cast<WPARAM>(position > INT_MAX ? INT_MAX : position);
}

}  // namespace

Win32OutputPane::Win32OutputPane(HWND edit) : m_edit(edit), m_pieceSize(kFirstPiece) {
    ::SendMessageA(m_edit, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowSubclass(m_edit, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32OutputPane::~Win32OutputPane() {
    if (m_edit != nullptr) {
        StopTimer();
        ::RemoveWindowSubclass(m_edit, EditProc, kSubclassId);
    }
}

void Win32OutputPane::Clear() {
    StopTimer();
    m_gathered.clear();
    m_gathered.shrink_to_fit();
    m_handed = 0;
    m_next = Clock::time_point();
    if (m_edit != nullptr) {
        ::SetWindowTextA(m_edit, "");
    }
}

void Win32OutputPane::Append(std::string_view text) {
    if (m_handed == m_gathered.size()) {
        m_gathered.clear();
        m_handed = 0;
    }
    m_gathered += text;
    Schedule();
}

void Win32OutputPane::MakeReadOnly() {
    if (m_edit != nullptr) {
        ::SendMessageA(m_edit, EM_SETREADONLY, TRUE, 0);
    }
}

std::uint64_t Win32OutputPane::Capacity() const {
    return OutputPane::Capacity();
}

void Win32OutputPane::Flush() {
    StopTimer();
    while (Waiting() && m_edit != nullptr) {
        HandOverPiece(true);
    }
}

void Win32OutputPane::Schedule() {
    if (m_edit == nullptr || PieceEnd(false) == m_handed) {
        return;
    }
    if (Clock::now() >= m_next) {
        StopTimer();
        HandOverPiece(false);
        if (PieceEnd(false) == m_handed) {
            return;
        }
    }
    if (!m_timerSet) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_next - Clock::now());
        ::SetTimer(m_edit, kTimerId, static_cast<UINT>(std::max<long long>(wait.count(), 1)),
                   nullptr);
        m_timerSet = true;
    }
}

void Win32OutputPane::StopTimer() {
    if (m_timerSet) {
        ::KillTimer(m_edit, kTimerId);
        m_timerSet = false;
    }
}

std::size_t Win32OutputPane::PieceEnd(bool all) const {
    const std::size_t waiting = m_gathered.size();
    const std::size_t limit = std::min(waiting, m_handed + m_pieceSize);
    if (all && limit == waiting) {
        return waiting;
    }
    // Whole lines where there are any: a line feed is never part of a double-byte character.
    const std::size_t lineEnd = m_gathered.rfind('\n', limit - 1);
    const bool lineInPiece = lineEnd != std::string::npos && lineEnd >= m_handed;
    if (lineInPiece && limit < waiting) {
        return lineEnd + 1;
    }
    // Else whole characters: a lead byte whose trail byte has not arrived waits for it.
    std::size_t end = lineInPiece ? lineEnd + 1 : m_handed;
    while (end < limit) {
        const std::size_t length = ::IsDBCSLeadByte(static_cast<BYTE>(m_gathered[end])) ? 2 : 1;
        if (end + length > limit) {
            break;
        }
        end += length;
    }
    return end;
}

void Win32OutputPane::HandOverPiece(bool all) {
    const std::size_t size = PieceEnd(all) - m_handed;
    if (size == 0) {
        return;
    }

    const Clock::time_point start = Clock::now();
    // The piece is handed over in place, its end marked for the moment by a NUL.
    char& after = m_gathered[m_handed + size];
    const char kept = after;
    after = '\0';
    Insert(m_gathered.data() + m_handed);
    after = kept;
    m_handed += size;
    const Clock::time_point end = Clock::now();

    const auto took = std::max(end - start, Clock::duration(std::chrono::microseconds(1)));
    const double perPiece = static_cast<double>(size) * kPieceTime / took;
    m_pieceSize = std::clamp(static_cast<std::size_t>(perPiece), kSmallestPiece, kLargestPiece);
    m_next = end + std::max<Clock::duration>(kMinimumPause, took);
    if (m_handed == m_gathered.size()) {
        m_gathered.clear();
        m_handed = 0;
    } else if (m_handed > m_gathered.size() / 2) {
        m_gathered.erase(0, m_handed);
        m_handed = 0;
    }
}

void Win32OutputPane::Insert(const char* piece) {
    // Hidden, the control does not lay out each step on screen; a control not shown yet is
    // left as it is.
    const bool shown = (::GetWindowLongA(m_edit, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) {
        ::SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0);
    }
    const int length = ::GetWindowTextLengthA(m_edit);
    const WPARAM end = Position(length > 0 ? static_cast<std::size_t>(length) : 0);
    ::SendMessageA(m_edit, EM_SETSEL, end, static_cast<LPARAM>(end));
    ::SendMessageA(m_edit, EM_SCROLLCARET, 0, 0);
    ::SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece));
    const LRESULT lines = ::SendMessageA(m_edit, EM_GETLINECOUNT, 0, 0);
    ::SendMessageA(m_edit, EM_LINESCROLL, 0,
                   static_cast<LPARAM>(Position(lines > 0 ? static_cast<std::size_t>(lines) : 0)));
    if (shown) {
        ::SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

LRESULT CALLBACK Win32OutputPane::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    Win32OutputPane& pane = *reinterpret_cast<Win32OutputPane*>(self);
    if (message == WM_TIMER && wParam == kTimerId) {
        pane.StopTimer();
        pane.Schedule();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        pane.StopTimer();
        ::RemoveWindowSubclass(edit, EditProc, kSubclassId);
        pane.m_edit = nullptr;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace velmora::win32
