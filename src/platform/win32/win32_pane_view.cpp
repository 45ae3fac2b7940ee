// The pane's view: the lines in sight, scrolling, painting, and what lies under a point.
#include "platform/win32/win32_output_pane.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace velmora::win32 {
namespace {

// The edit control's own gap between its border and the text.
constexpr int kMargin = 2;
// A line longer than this is drawn and measured only up to here; no window is that wide.
constexpr std::size_t kDrawnLineLimit = 4096;

// Counts an ANSI code page lead byte as the start of a two-byte character, except as the last byte
// of the text, where it stands alone so no scan steps past the end.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    return ::IsDBCSLeadByte(static_cast<BYTE>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// Rounds towards minus infinity, so rows above the view count from -1.
long long FloorDivide(long long value, long long divisor) {
    // For example, FloorDivide(-1, 16) gives -((1 + 15) / 16) = -1 and FloorDivide(-17, 16) gives
    // -2, where plain division would give 0 and -1.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Caps a size at INT_MAX so it fits the int fields of the scroll bars and pixel widths.
int Clamped(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

enum class CharKind { Word, Blank, Other };

// Sorts a character for word selection: any two-byte character, letter, digit, underscore or byte
// from 0x80 up is part of a word; space and tab are blank; anything else, such as punctuation, is
// Other.
CharKind KindOf(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    if (character.size() > 1 || std::isalnum(first) || first == '_' || first >= 0x80) {
        return CharKind::Word;
    }
    return first == ' ' || first == '\t' ? CharKind::Blank : CharKind::Other;
}

// A device context for measuring, with the pane's font selected.
class MeasuringContext {
public:
    // Selects the font on construction and restores the old object before releasing the DC, in
    // reverse order; copying is deleted so the DC is released once.
    MeasuringContext(HWND window, HFONT font)
        : m_window(window), m_dc(::GetDC(window)), m_old(::SelectObject(m_dc, font)) {}
    ~MeasuringContext() {
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_window, m_dc);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

// Widths measured with the old font no longer hold, so both are reset and Settle estimates them
// again; the max(1) keeps divisions by line height and scroll steps nonzero.
void Win32OutputPane::UseFont(HFONT font) {
    m_font = font;
    const MeasuringContext dc(m_edit, m_font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc.Get(), &metrics);
    m_lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
    m_charWidth = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    m_contentWidth = 0;
    m_measuredLongest = 0;
}

std::string_view Win32OutputPane::Drawn(std::size_t line) const {
    std::string_view text = m_text.Line(line);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    if (text.size() > kDrawnLineLimit) {
        std::size_t end = 0;
        // Advances by whole characters while the next one still ends within the limit, so a
        // two-byte character straddling it is dropped whole: a lead byte at 4095 has length 2,
        // 4097 exceeds 4096, and the cut falls at 4095.
        while (end + CharLength(text, end) <= kDrawnLineLimit) {
            end += CharLength(text, end);
        }
        text = text.substr(0, end);
    }
    return text;
}

// For "a" followed by a two-byte character this gives {0, 1, 3}; the closing size makes one more
// entry than characters, so even empty text gives {0}.
std::vector<std::size_t> Win32OutputPane::CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        starts.push_back(pos);
    }
    starts.push_back(text.size());
    return starts;
}

int Win32OutputPane::Width(HDC dc, std::string_view text) const {
    if (text.empty()) {
        return 0;
    }
    // The low word of the result is the width; tabs expand at default stops since no tab positions
    // are passed.
    return LOWORD(
        ::GetTabbedTextExtentA(dc, text.data(), static_cast<int>(text.size()), 0, nullptr));
}

int Win32OutputPane::TextLeft() const {
    return kMargin - m_left;
}

// Only whole lines count, and at least one, so paging always moves: 100 pixels of 16-pixel lines
// give 6.
int Win32OutputPane::VisibleLines() const {
    RECT client{};
    ::GetClientRect(m_edit, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / m_lineHeight);
}

// The highest first line that still fills the view: 10 lines with 6 in view give 4; fewer lines
// than fit give 0.
std::size_t Win32OutputPane::LastTop() const {
    const std::size_t visible = static_cast<std::size_t>(VisibleLines());
    return m_text.LineCount() > visible ? m_text.LineCount() - visible : 0;
}

void Win32OutputPane::Settle() {
    // While a selection is dragged, new output does not pull the view away; m_showEnd is cleared
    // either way, so that output never scrolls the view later.
    if (m_showEnd && !m_dragging) {
        m_top = LastTop();
        // An empty last line means output ended with a line break, so the view returns to the left
        // to show where the next line starts; LineCount() - 1 takes for granted at least one line.
        if (m_text.Line(m_text.LineCount() - 1).empty()) {
            m_left = 0;
        }
    }
    m_showEnd = false;
    // Also pulls back a view left past the end by a resize or a shorter text.
    m_top = std::min(m_top, LastTop());
    if (m_text.LongestLine() != m_measuredLongest) {
        // A first guess from the longest line in bytes; painting widens it when a line in
        // sight turns out wider.
        m_measuredLongest = m_text.LongestLine();
        // The estimate is bytes times average character width, capped at the draw limit, and only
        // ever grows: 120 bytes at 8 pixels give 960.
        m_contentWidth = std::max(
            m_contentWidth, Clamped(std::min(m_measuredLongest, kDrawnLineLimit)) * m_charWidth);
    }
    RECT client{};
    ::GetClientRect(m_edit, &client);
    const int width = static_cast<int>(client.right - client.left);
    // The widest line's end plus both margins may reach the right edge and no further: content 960
    // in a 500-pixel client allows m_left up to 464.
    m_left = std::clamp(m_left, 0, std::max(0, m_contentWidth + 2 * kMargin - width));

    // Set only when they change: each setting redraws the bar.
    const ScrollBars bars{Clamped(m_text.LineCount() - 1),  VisibleLines(),     Clamped(m_top),
                          m_contentWidth + 2 * kMargin - 1, std::max(width, 0), m_left};
    if (bars == m_bars) {
        return;
    }
    m_bars = bars;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Vertical range is 0 to the last line with the lines in view as page, so the thumb bottoms
    // out at LastTop; horizontal is in pixels with both margins. SIF_DISABLENOSCROLL keeps a bar
    // shown but disabled when everything fits.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = bars.lines;
    info.nPage = static_cast<UINT>(bars.linesInView);
    info.nPos = bars.top;
    ::SetScrollInfo(m_edit, SB_VERT, &info, TRUE);
    info.nMax = bars.width;
    info.nPage = static_cast<UINT>(bars.widthInView);
    info.nPos = bars.left;
    ::SetScrollInfo(m_edit, SB_HORZ, &info, TRUE);
}

void Win32OutputPane::ScrollTo(long long top, long long left) {
    const auto lastTop = static_cast<long long>(LastTop());
    // Only the top is clamped fully here; left is capped at INT_MAX and Settle then limits it to
    // the content width, so callers may pass huge values to mean the end.
    const std::size_t newTop = static_cast<std::size_t>(std::clamp(top, 0LL, lastTop));
    const int newLeft = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    if (newTop != m_top || newLeft != m_left) {
        m_top = newTop;
        m_left = newLeft;
        Settle();
        ::InvalidateRect(m_edit, nullptr, FALSE);
    }
}

void Win32OutputPane::OnScroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_edit, bar, &info);
    const bool vertical = bar == SB_VERT;
    const long long position = vertical ? static_cast<long long>(m_top) : m_left;
    // Across, a line step is one average character width and a page is the bar's page, the client
    // width Settle set.
    const long long step = vertical ? 1 : m_charWidth;
    const long long page = vertical ? VisibleLines() : std::max<long long>(info.nPage, 1);
    long long to = position;
    switch (request) {
        case SB_LINEUP:
            to -= step;
            break;
        case SB_LINEDOWN:
            to += step;
            break;
        case SB_PAGEUP:
            to -= page;
            break;
        case SB_PAGEDOWN:
            to += page;
            break;
        case SB_TOP:
            to = 0;
            break;
        case SB_BOTTOM:
            // Far past any line, so ScrollTo clamps it to the last top.
            to = LLONG_MAX / 2;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // nTrackPos is the 32-bit position, unlike the 16-bit one carried in the message, so
            // thumb tracking works past 65535 lines.
            to = info.nTrackPos;
            break;
        default:
            // Other requests, such as SB_ENDSCROLL, leave the view as it is.
            return;
    }
    if (vertical) {
        ScrollTo(to, m_left);
    } else {
        ScrollTo(static_cast<long long>(m_top), to);
    }
}

bool Win32OutputPane::OnKey(WPARAM key) {
    // A negative key state means the key is down.
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    const auto top = static_cast<long long>(m_top);
    switch (key) {
        case VK_UP:
            ScrollTo(top - 1, m_left);
            return true;
        case VK_DOWN:
            ScrollTo(top + 1, m_left);
            return true;
        case VK_PRIOR:
            ScrollTo(top - VisibleLines(), m_left);
            return true;
        case VK_NEXT:
            ScrollTo(top + VisibleLines(), m_left);
            return true;
        case VK_LEFT:
            ScrollTo(top, m_left - m_charWidth);
            return true;
        case VK_RIGHT:
            ScrollTo(top, m_left + m_charWidth);
            return true;
        case VK_HOME:
            ScrollTo(control ? 0 : top, 0);
            return true;
        case VK_END:
            // Control+End goes to the last line keeping the column; End alone scrolls to the far
            // right, which Settle limits.
            ScrollTo(control ? LLONG_MAX / 2 : top, control ? m_left : INT_MAX);
            return true;
        // Without Control these return false, so the key falls through to other handling.
        case 'A':
            if (control) {
                Select(0, m_text.Size());
            }
            return control;
        case 'C':
        case VK_INSERT:
            if (control) {
                Copy();
            }
            return control;
        default:
            return false;
    }
}

void Win32OutputPane::Paint(HDC dc, const RECT& area) {
    // Settling first fits scroll state to appended output and the current size before anything is
    // drawn.
    Settle();
    const LONG style = ::GetWindowLongA(m_edit, GWL_STYLE);
    const bool enabled = ::IsWindowEnabled(m_edit) != FALSE;
    // The parent picks the colours, as for the edit control: read-only ones like a label's.
    const UINT colourMessage =
        (style & ES_READONLY) != 0 || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(::GetParent(m_edit), colourMessage,
                                                         reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(m_edit)));
    if (brush == nullptr) {
        brush =
            ::GetSysColorBrush(colourMessage == WM_CTLCOLORSTATIC ? COLOR_3DFACE : COLOR_WINDOW);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    }
    ::FillRect(dc, &area, brush);
    // Read after the parent's colour message, which may have set the text colour on this DC.
    const COLORREF text = enabled ? ::GetTextColor(dc) : ::GetSysColor(COLOR_GRAYTEXT);
    const HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);
    // DrawLine widens m_contentWidth as it measures, so if a line in view proved wider than the
    // estimate, Settle runs again to grow the horizontal bar.
    const int widest = m_contentWidth;
    // The first line touching the update area: an area top of 40 with 16-pixel lines starts two
    // lines below m_top, at y 32, so the partly covered line is drawn too.
    const std::size_t first =
        m_top + static_cast<std::size_t>(std::max(0L, area.top) / m_lineHeight);
    int y = static_cast<int>(first - m_top) * m_lineHeight;
    for (std::size_t line = first; line < m_text.LineCount() && y < area.bottom;
         ++line, y += m_lineHeight) {
        DrawLine(dc, line, y, text);
    }
    ::SelectObject(dc, oldFont);
    if (m_contentWidth > widest) {
        Settle();
    }
}

void Win32OutputPane::DrawLine(HDC dc, std::size_t line, int y, COLORREF text) {
    const std::string_view drawn = Drawn(line);
    const int x = TextLeft();
    ::SetTextColor(dc, text);
    // The whole line is drawn normally first; the selected part is then filled and drawn again
    // clipped to the highlight, so characters cut by its edges show each colour on its own side.
    const LONG extent =
        ::TabbedTextOutA(dc, x, y, drawn.data(), static_cast<int>(drawn.size()), 0, nullptr, x);
    m_contentWidth = std::max(m_contentWidth, static_cast<int>(LOWORD(extent)));

    const Range selected = Selection();
    const std::size_t start = m_text.LineStart(line);
    const std::size_t next =
        line + 1 < m_text.LineCount() ? m_text.LineStart(line + 1) : m_text.Size();
    // Nothing more to draw when the selection is empty or misses this line's bytes up to the next
    // line's start.
    if (selected.start >= selected.end || selected.end <= start || selected.start >= next) {
        return;
    }
    // Byte offsets within the drawn text, capped at its length, so a selection into the carriage
    // return or the cut tail stops at the drawn end.
    const std::size_t from = std::min(std::max(selected.start, start) - start, drawn.size());
    const std::size_t to = std::min(selected.end - start, drawn.size());
    const int left = x + Width(dc, drawn.substr(0, from));
    int right = x + Width(dc, drawn.substr(0, std::max(from, to)));
    // A selected line break shows as a little highlight past the end of the line.
    if (selected.end > start + m_text.Line(line).size() && line + 1 < m_text.LineCount()) {
        right += m_charWidth;
    }
    const RECT highlight{left, y, right, y + m_lineHeight};
    ::FillRect(dc, &highlight, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, left, y, right, y + m_lineHeight);
    ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    ::TabbedTextOutA(dc, x, y, drawn.data(), static_cast<int>(drawn.size()), 0, nullptr, x);
    ::RestoreDC(dc, saved);
}

std::size_t Win32OutputPane::PositionAt(POINT point) const {
    // Floor division makes a point just above the client area the line before m_top; above the
    // first line gives 0, below the last the text's end.
    const long long row = static_cast<long long>(m_top) + FloorDivide(point.y, m_lineHeight);
    if (row < 0) {
        return 0;
    }
    if (row >= static_cast<long long>(m_text.LineCount())) {
        return m_text.Size();
    }
    const auto line = static_cast<std::size_t>(row);
    const std::string_view drawn = Drawn(line);
    const std::vector<std::size_t> starts = CharacterStarts(drawn);
    const MeasuringContext dc(m_edit, m_font);
    const int target = point.x - TextLeft();
    // The last character boundary left of the point, then whichever of it and the next is
    // nearer.
    std::size_t low = 0;
    // The search runs up to the end boundary, so a point past the line's end lands at its drawn
    // end, before any carriage return.
    std::size_t high = starts.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (Width(dc.Get(), drawn.substr(0, starts[middle])) <= target) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // With boundary widths 0, 8 and 16 and a target of 13, the search stops at 8; 13 - 8 = 5
    // exceeds 16 - 13 = 3, so the later boundary wins. A target left of the text leaves low at 0.
    if (low + 1 < starts.size()) {
        const int before = Width(dc.Get(), drawn.substr(0, starts[low]));
        const int after = Width(dc.Get(), drawn.substr(0, starts[low + 1]));
        if (target - before > after - target) {
            ++low;
        }
    }
    return m_text.LineStart(line) + starts[low];
}

// The inverse of PositionAt, giving client coordinates that may lie above or below the view;
// positions in a carriage return or cut tail map to the drawn end.
POINT Win32OutputPane::PointOf(std::size_t position) const {
    position = std::min(position, m_text.Size());
    const std::size_t line = m_text.LineOf(position);
    const std::string_view drawn = Drawn(line);
    const MeasuringContext dc(m_edit, m_font);
    const std::size_t column = std::min(position - m_text.LineStart(line), drawn.size());
    const long long row = static_cast<long long>(line) - static_cast<long long>(m_top);
    return POINT{TextLeft() + Width(dc.Get(), drawn.substr(0, column)),
                 static_cast<LONG>(row * m_lineHeight)};
}

Win32OutputPane::Range Win32OutputPane::WordAt(std::size_t position) const {
    const std::size_t line = m_text.LineOf(position);
    const std::size_t lineStart = m_text.LineStart(line);
    const std::string_view drawn = Drawn(line);
    const std::vector<std::size_t> starts = CharacterStarts(drawn);
    // An empty drawn line gives an empty range at its start.
    if (starts.size() < 2) {
        return {lineStart, lineStart};
    }
    // The character under the position: the last one that starts at or before it.
    std::size_t index = static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end() - 1, position - lineStart) - starts.begin());
    index = std::clamp<std::size_t>(index, 1, starts.size() - 1) - 1;
    const auto kind = [&](std::size_t i) {
        return KindOf(drawn.substr(starts[i], starts[i + 1] - starts[i]));
    };
    const CharKind under = kind(index);
    std::size_t first = index;
    std::size_t last = index + 1;
    // A punctuation character is selected alone; a run of word characters or blanks extends both
    // ways.
    if (under != CharKind::Other) {
        while (first > 0 && kind(first - 1) == under) {
            --first;
        }
        // The bound keeps kind(last), which reads starts[last + 1], inside the vector.
        while (last + 1 < starts.size() && kind(last) == under) {
            ++last;
        }
    }
    return {lineStart + starts[first], lineStart + starts[last]};
}

Win32OutputPane::Range Win32OutputPane::Selection() const {
    // Ordered whichever way the drag went; equal ends mean nothing is selected.
    return {std::min(m_anchor, m_cursor), std::max(m_anchor, m_cursor)};
}

void Win32OutputPane::Select(std::size_t anchor, std::size_t cursor) {
    // The whole window is invalidated because the old highlight may be anywhere in view.
    m_anchor = std::min(anchor, m_text.Size());
    m_cursor = std::min(cursor, m_text.Size());
    ::InvalidateRect(m_edit, nullptr, FALSE);
}

void Win32OutputPane::Drag(POINT point) {
    RECT client{};
    ::GetClientRect(m_edit, &client);
    // Past an edge, the view follows the mouse one line or character at a time.
    long long top = static_cast<long long>(m_top);
    long long left = m_left;
    if (point.y < client.top) {
        --top;
    } else if (point.y >= client.bottom) {
        ++top;
    }
    if (point.x < client.left) {
        left -= m_charWidth;
    } else if (point.x >= client.right) {
        left += m_charWidth;
    }
    // Scrolling comes before PositionAt so the position is found against the new first line; the
    // anchor stays where the drag began.
    ScrollTo(top, left);
    Select(m_anchor, PositionAt(point));
}

}  // namespace velmora::win32
