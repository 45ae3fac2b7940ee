// The output pane on a multi-line edit control, which takes what arrives in large pieces.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "launch/output_pane.h"

namespace velmora::win32 {

// Each insertion into an edit control costs time in proportion to the text and lines it
// already holds, so the pane gathers what arrives and hands it over at most about twenty
// times a second, with the control's redrawing off meanwhile. What the user sees is as if
// every chunk had been appended on its own: the text grows at its end and the end stays in
// view. A timer on the control hands over what is still gathered once the runner is quiet.
class Win32OutputPane final : public OutputPane {
public:
    // Lifts the edit control's text limit, so long runs are never cut off.
    explicit Win32OutputPane(HWND edit);
    ~Win32OutputPane() override;
    Win32OutputPane(const Win32OutputPane&) = delete;
    Win32OutputPane& operator=(const Win32OutputPane&) = delete;

    void Clear() override;
    void Append(std::string_view text) override;
    void MakeReadOnly() override;
    std::uint64_t Capacity() const override;

    // Hands everything gathered to the edit control now.
    void Flush();
    // True while gathered text waits for its turn.
    bool Waiting() const { return m_handed < m_gathered.size(); }

private:
    using Clock = std::chrono::steady_clock;

    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    // Where the next piece ends: after whole lines, or whole characters where a line is
    // longer than a piece. With all, a piece that holds the rest takes it whole, even a lead
    // byte whose trail byte has not arrived.
    std::size_t PieceEnd(bool all) const;
    // Hands over one piece, as large as the control takes in about a tenth of a second.
    void HandOverPiece(bool all);
    // Appends piece, which ends in a NUL, at the end of the control's text and scrolls there.
    void Insert(const char* piece);
    // Hands over now when the last hand-over was long enough ago, else sets the timer.
    void Schedule();
    void StopTimer();

    HWND m_edit;
    std::string m_gathered;    // what arrived and is not yet in the control, from m_handed on
    std::size_t m_handed = 0;  // the bytes of m_gathered the control already has
    std::size_t m_pieceSize;   // the next piece's size, from the control's speed so far
    Clock::time_point m_next;  // the earliest moment for the next hand-over
    bool m_timerSet = false;
};

}  // namespace velmora::win32
