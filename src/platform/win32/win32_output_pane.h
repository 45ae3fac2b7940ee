// The output pane: the template's edit control, drawn from a compact text of its own.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launch/output_pane.h"
#include "platform/pane/pane_text.h"

namespace velmora::win32 {

// An edit control lays out every line it holds and walks them all to paint or to insert, so
// a flood of output took it minutes or hours. This pane keeps the text itself, in the ANSI
// code page, indexed by lines, and takes the edit control's window over: it paints only the
// lines in view, scrolls, lets the user select with the mouse and copy, and answers the edit
// control's messages for the text (WM_GETTEXT, EM_GETLINECOUNT, EM_SETSEL and the like), so
// the window looks and reads like the edit control of the template. Positions count bytes
// of the text. Output is only ever appended, and each append brings the end into view.
class Win32OutputPane final : public OutputPane {
public:
    explicit Win32OutputPane(HWND edit);
    ~Win32OutputPane() override;
    Win32OutputPane(const Win32OutputPane&) = delete;
    Win32OutputPane& operator=(const Win32OutputPane&) = delete;

    void Clear() override;
    void Append(std::string_view text) override;
    void MakeReadOnly() override;
    std::uint64_t Capacity() const override;

private:
    using Clock = std::chrono::steady_clock;
    struct Range {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    // What the scroll bars were last set to: the last line and the lines in view, the first
    // line in view, and the same across in pixels.
    struct ScrollBars {
        int lines = -1;
        int linesInView = 0;
        int top = 0;
        int width = 0;
        int widthInView = 0;
        int left = 0;
        bool operator==(const ScrollBars& other) const {
            return lines == other.lines && linesInView == other.linesInView && top == other.top &&
                   width == other.width && widthInView == other.widthInView && left == other.left;
        }
    };

    static LRESULT CALLBACK Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR self);
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Takes font for the text and measures its lines and characters.
    void UseFont(HFONT font);
    // The line's text as drawn: without its carriage return, cut at a character boundary
    // where a line is longer than any window is wide.
    std::string_view Drawn(std::size_t line) const;
    // Where each character of text starts, and its end.
    static std::vector<std::size_t> CharacterStarts(std::string_view text);
    int Width(HDC dc, std::string_view text) const;
    int TextLeft() const;
    int VisibleLines() const;
    std::size_t LastTop() const;

    // Applies what appending asked for: the end in view, and the scroll bars.
    void Settle();
    void ScrollTo(long long top, long long left);
    void OnScroll(int bar, WORD request);
    bool OnKey(WPARAM key);
    void Paint(HDC dc, const RECT& area);
    void DrawLine(HDC dc, std::size_t line, int y, COLORREF text);

    std::size_t PositionAt(POINT point) const;
    POINT PointOf(std::size_t position) const;
    Range WordAt(std::size_t position) const;
    Range Selection() const;
    void Select(std::size_t anchor, std::size_t cursor);
    void Drag(POINT point);
    void Copy() const;
    void ShowMenu(POINT screen);

    LRESULT GetText(WPARAM size, LPARAM buffer) const;
    LRESULT TextLength() const;
    void SetText(LPARAM text);

    HWND m_edit;
    PaneText m_text;
    HFONT m_font = nullptr;
    int m_lineHeight = 1;
    int m_charWidth = 1;
    std::size_t m_top = 0;   // the first line in view
    int m_left = 0;          // how far the view is scrolled right, in pixels
    int m_contentWidth = 0;  // the widest line seen, in pixels
    std::size_t m_measuredLongest = 0;
    bool m_showEnd = false;  // output arrived since the view last settled
    std::size_t m_anchor = 0;
    std::size_t m_cursor = 0;
    bool m_dragging = false;
    POINT m_dragPoint{};
    std::uint64_t m_refused = 0;    // bytes left out since memory ran out
    Clock::time_point m_nextPaint;  // the earliest repaint for output that arrives
    bool m_paintTimerSet = false;
    ScrollBars m_bars;
};

}  // namespace velmora::win32
