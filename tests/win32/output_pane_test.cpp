// The Windows pane on the template's edit control: text, view, mouse, keys, clipboard, paint.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "platform/win32/win32_output_pane.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

// Each line ends in CRLF, so the edit control counts count + 1 lines, the last one empty.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

// Returns an empty string when the clipboard cannot be opened or holds no CF_TEXT.
std::string ClipboardText() {
    std::string text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
    }
    return text;
}

// Copies the text with its NUL; after SetClipboardData the clipboard owns the memory.
void PutOnClipboard(const std::string& text) {
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_TEXT, memory);
        ::CloseClipboard();
    }
}

// Holds Ctrl down for the thread's key state while it lives.
class ControlDown {
public:
    ControlDown() {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        // Setting the high bit marks the key as down for GetKeyState on this thread; the
        // destructor puts back the saved state.
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    ~ControlDown() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

// The gestures of a table act on the fixture from lambdas, so its helpers are public.
class Win32OutputPaneTest : public ::testing::Test {
public:
    HWND Edit() const { return m_window.Edit(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageA(Edit(), message, wParam, lParam);
    }
    LRESULT FirstVisibleLine() { return Send(EM_GETFIRSTVISIBLELINE); }
    // The point in the middle of the height of the character at position.
    POINT At(std::size_t position) {
        const LRESULT at = Send(EM_POSFROMCHAR, position);
        const LRESULT below = Send(EM_POSFROMCHAR, 0);
        const LRESULT next = Send(EM_POSFROMCHAR, m_text.find('\n') + 1);
        const int lineHeight = static_cast<short>(HIWORD(next)) - static_cast<short>(HIWORD(below));
        return POINT{static_cast<short>(LOWORD(at)),
                     static_cast<short>(HIWORD(at)) + lineHeight / 2};
    }
    void Mouse(UINT message, POINT point, WPARAM keys = 0) {
        Send(message, keys, MAKELPARAM(point.x, point.y));
    }
    // The marker is written first, so a WM_COPY with an empty selection leaves "untouched" to be
    // read back.
    std::string Copied() {
        PutOnClipboard("untouched");
        Send(WM_COPY);
        return ClipboardText();
    }
    // The text is kept for At. The view is scrolled to the top because Append keeps the end in
    // view.
    void Show(std::string text) {
        m_text = std::move(text);
        m_pane.Append(m_text);
        Send(WM_VSCROLL, SB_TOP);
    }

    TestWindow m_window;
    // Declared after m_window, whose edit control it wraps.
    win32::Win32OutputPane m_pane{m_window.Edit()};
    std::string m_text;
};

TEST_F(Win32OutputPaneTest, TextArrivesWholeAndInOrderHoweverItIsCut) {
    const std::string text = Lines(2000);
    // Pieces of 7 bytes cut lines and CRLF pairs at changing points.
    for (std::size_t at = 0; at < text.size(); at += 7) {
        m_pane.Append(std::string_view(text).substr(at, 7));
    }
    EXPECT_TRUE(m_window.EditText() == text);
    EXPECT_EQ(::GetWindowTextLengthA(Edit()), static_cast<int>(text.size()));
    // 2000 CRLF-ended lines plus the empty line after the last CRLF.
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2001);
    // A buffer that is too small gets the beginning, ended by a NUL.
    char small[10] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    // With a 10-byte buffer, 9 characters and a NUL are copied, and the count excludes the NUL.
    EXPECT_EQ(Send(WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 9);
    EXPECT_EQ(std::string(small), text.substr(0, 9));
}

TEST_F(Win32OutputPaneTest, TheEndStaysInViewAndComesBackWithNewOutput) {
    m_pane.Append(Lines(600));
    // The control is 100 pixels high: a few lines at the end are in view.
    const LRESULT first = FirstVisibleLine();
    EXPECT_GT(first, 580);
    EXPECT_LT(first, 600);
    Send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(FirstVisibleLine(), 0);
    m_pane.Append("one more\r\n");
    // New output brings the view back to the end, now one line further down, even though it was
    // scrolled to the top.
    EXPECT_EQ(FirstVisibleLine(), first + 1);
}

TEST_F(Win32OutputPaneTest, ClearingEmptiesThePaneAndItsView) {
    m_pane.Append(Lines(600));
    // A full selection before clearing; the "untouched" copy below shows that Clear also drops it.
    Send(EM_SETSEL, 0, -1);
    m_pane.Clear();
    EXPECT_EQ(m_window.EditText(), "");
    EXPECT_EQ(FirstVisibleLine(), 0);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
    EXPECT_EQ(Copied(), "untouched");
    m_pane.Append("again\r\n");
    EXPECT_EQ(m_window.EditText(), "again\r\n");
}

TEST_F(Win32OutputPaneTest, TheUserCannotChangeTheTextButOutputStillArrives) {
    m_pane.MakeReadOnly();
    EXPECT_NE(::GetWindowLongA(Edit(), GWL_STYLE) & ES_READONLY, 0);
    m_pane.Append("before\r\n");
    PutOnClipboard("pasted");
    // Each editing message is sent with the whole text selected; none may change the text.
    for (const UINT message : {WM_PASTE, WM_CUT, WM_CLEAR, WM_UNDO}) {
        Send(EM_SETSEL, 0, -1);
        Send(message);
    }
    Send(WM_CHAR, 'x');
    Send(WM_KEYDOWN, VK_DELETE);
    // Output still arrives through Append in read-only mode.
    m_pane.Append("after\r\n");
    EXPECT_EQ(m_window.EditText(), "before\r\nafter\r\n");
}

TEST_F(Win32OutputPaneTest, TheMouseSelectsAndCopyTakesExactlyThat) {
    const std::string text = "alpha beta\r\ngamma delta\r\nlast";
    // gamma is 12, the length of "alpha beta\r\n".
    const std::size_t gamma = text.find("gamma");
    struct Case {
        const char* name;
        std::function<void(Win32OutputPaneTest&)> gesture;
        const char* copied;
    };
    const Case cases[] = {
        {"drag across two lines",
         [&](Win32OutputPaneTest& t) {
             // From position 2 to 14, which selects "pha beta\r\nga".
             t.Mouse(WM_LBUTTONDOWN, t.At(2), MK_LBUTTON);
             t.Mouse(WM_MOUSEMOVE, t.At(gamma + 2), MK_LBUTTON);
             t.Mouse(WM_LBUTTONUP, t.At(gamma + 2));
         },
         "pha beta\r\nga"},
        {"drag backwards",
         [&](Win32OutputPaneTest& t) {
             // The anchor is at 14 and the drag ends at 8; the selection is the same span, 8 to
             // 14, given in reverse.
             t.Mouse(WM_LBUTTONDOWN, t.At(gamma + 2), MK_LBUTTON);
             t.Mouse(WM_MOUSEMOVE, t.At(8), MK_LBUTTON);
             t.Mouse(WM_LBUTTONUP, t.At(8));
         },
         "ta\r\nga"},
        {"shift and click extend",
         [&](Win32OutputPaneTest& t) {
             t.Mouse(WM_LBUTTONDOWN, t.At(6), MK_LBUTTON);
             t.Mouse(WM_LBUTTONUP, t.At(6));
             // With the anchor at 6, a Shift-click at 17 extends the selection to "beta\r\ngamma".
             t.Mouse(WM_LBUTTONDOWN, t.At(gamma + 5), MK_LBUTTON | MK_SHIFT);
             t.Mouse(WM_LBUTTONUP, t.At(gamma + 5));
         },
         "beta\r\ngamma"},
        {"double-click on a word",
         [&](Win32OutputPaneTest& t) {
             POINT inside = t.At(gamma + 1);
             // The word is selected without the space before or after it.
             t.Mouse(WM_LBUTTONDBLCLK, inside, MK_LBUTTON);
         },
         "gamma"},
        {"a click without a drag selects nothing",
         [&](Win32OutputPaneTest& t) {
             t.Send(EM_SETSEL, 0, -1);
             // A click collapses the full selection, so copying leaves the clipboard marker in
             // place.
             t.Mouse(WM_LBUTTONDOWN, t.At(3), MK_LBUTTON);
             t.Mouse(WM_LBUTTONUP, t.At(3));
         },
         "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first resets the text and selection left by the previous case.
        m_pane.Clear();
        Show(text);
        c.gesture(*this);
        EXPECT_EQ(Copied(), c.copied);
    }
}

TEST_F(Win32OutputPaneTest, CtrlASelectsEverythingAndEmSetSelSelectsARange) {
    Show("first line\r\nsecond line\r\n");
    {
        const ControlDown control;
        Send(WM_KEYDOWN, 'A');
        // Both the key press and the control character it produces are sent while Ctrl is held.
        Send(WM_CHAR, 0x01);
    }
    EXPECT_EQ(Copied(), m_text);
    // "first " takes positions 0 to 5, "line\r\n" takes 6 to 11, and "seco" 12 to 15.
    Send(EM_SETSEL, 6, 16);
    DWORD start = 0;
    DWORD end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 16u);
    EXPECT_EQ(Copied(), "line\r\nseco");
}

TEST_F(Win32OutputPaneTest, KeysAndTheScrollBarMoveTheView) {
    Show(Lines(200));
    Send(WM_KEYDOWN, VK_NEXT);
    const LRESULT page = FirstVisibleLine();
    // One Page Down moves more than a line; this count is the page size used below.
    EXPECT_GT(page, 1);
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(FirstVisibleLine(), page + 1);
    Send(WM_VSCROLL, SB_BOTTOM);
    const LRESULT last = FirstVisibleLine();
    EXPECT_GT(last, 190);
    Send(WM_KEYDOWN, VK_PRIOR);
    // Page Up from the bottom moves back by the same page size.
    EXPECT_EQ(FirstVisibleLine(), last - page);
    {
        const ControlDown control;
        // Ctrl+Home goes back to the first line.
        Send(WM_KEYDOWN, VK_HOME);
    }
    EXPECT_EQ(FirstVisibleLine(), 0);
}

// What the pane paints, through WM_PRINTCLIENT into a bitmap of its size.
COLORREF PixelPainted(HWND edit, POINT point) {
    // The client area is painted into a memory bitmap through WM_PRINTCLIENT, so the result does
    // not depend on the window being shown on screen.
    RECT client{};
    ::GetClientRect(edit, &client);
    HDC screen = ::GetDC(edit);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    // The old object is selected back before deleting, because a bitmap still selected into a DC
    // cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SendMessageA(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    const COLORREF pixel = ::GetPixel(memory, point.x, point.y);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(edit, screen);
    return pixel;
}

TEST_F(Win32OutputPaneTest, PaintsTheSelectionInTheHighlightColour) {
    // Position 5 is a space in the gap, so a highlight there can only come from the selection
    // background, not from glyph pixels.
    Show("a          b\r\nc");
    POINT blank = At(5);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_NE(PixelPainted(Edit(), blank), highlight);
    Send(EM_SETSEL, 0, -1);
    EXPECT_EQ(PixelPainted(Edit(), blank), highlight);
    // Past the last line's end nothing is highlighted.
    POINT pastEnd = At(m_text.size());
    // 40 pixels to the right of the end of "c", beyond the last character of the text.
    pastEnd.x += 40;
    EXPECT_NE(PixelPainted(Edit(), pastEnd), highlight);
}

}  // namespace
}  // namespace velmora::testing
