// The Windows pane on a real edit control: what arrives is gathered, and lands at the end.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which declares what it uses.
#include <commctrl.h>

#include <string>

#include "platform/win32/win32_output_pane.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

// Counts the insertions the edit control receives.
LRESULT CALLBACK CountInsertions(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR count) {
    if (message == EM_REPLACESEL) {
        ++*reinterpret_cast<int*>(count);
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// Runs the thread's messages, the pane's timer among them, until done holds or the time has
// passed.
template <class Done>
bool RunMessagesUntil(Done done, ULONGLONG milliseconds = 10000) {
    const ULONGLONG until = ::GetTickCount64() + milliseconds;
    while (!done() && ::GetTickCount64() < until) {
        MSG message{};
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

class Win32OutputPaneTest : public ::testing::Test {
protected:
    TestWindow m_window;
    win32::Win32OutputPane m_pane{m_window.Edit()};
};

TEST_F(Win32OutputPaneTest, ManySmallChunksReachTheControlInFewInsertions) {
    int insertions = 0;
    ::SetWindowSubclass(m_window.Edit(), CountInsertions, 1,
                        reinterpret_cast<DWORD_PTR>(&insertions));
    const std::string text = Lines(2000);
    for (std::size_t at = 0; at < text.size(); at += 7) {
        m_pane.Append(std::string_view(text).substr(at, 7));
    }
    m_pane.Flush();
    ::RemoveWindowSubclass(m_window.Edit(), CountInsertions, 1);
    EXPECT_TRUE(m_window.EditText() == text);
    EXPECT_LT(insertions, 20) << "of " << (text.size() + 6) / 7 << " chunks";
}

TEST_F(Win32OutputPaneTest, WhatIsGatheredArrivesOnceTheMessagesRun) {
    const std::string text = Lines(50);
    for (std::size_t at = 0; at < text.size(); at += 100) {
        m_pane.Append(std::string_view(text).substr(at, 100));
    }
    EXPECT_TRUE(RunMessagesUntil([&] { return m_window.EditText() == text; }));
    EXPECT_FALSE(m_pane.Waiting());
}

TEST_F(Win32OutputPaneTest, TheEndStaysInView) {
    m_pane.Append(Lines(500));
    m_pane.Append(Lines(100));
    m_pane.Flush();
    const LRESULT first = ::SendMessageA(m_window.Edit(), EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT lines = ::SendMessageA(m_window.Edit(), EM_GETLINECOUNT, 0, 0);
    EXPECT_EQ(lines, 601);
    // The control is 100 pixels high: a few lines at the end are in view.
    EXPECT_GT(first, 580);
}

TEST_F(Win32OutputPaneTest, ClearingDropsWhatWasGathered) {
    m_pane.Append("first\r\n");
    m_pane.Append("second\r\n");
    m_pane.Clear();
    m_pane.Append("third\r\n");
    m_pane.Flush();
    // Longer than the pane ever waits between two hand-overs.
    RunMessagesUntil([] { return false; }, 300);
    EXPECT_EQ(m_window.EditText(), "third\r\n");
}

TEST_F(Win32OutputPaneTest, ReadOnlyForTheUserButOutputStillArrives) {
    m_pane.MakeReadOnly();
    EXPECT_NE(::GetWindowLongA(m_window.Edit(), GWL_STYLE) & ES_READONLY, 0);
    m_pane.Append("after\r\n");
    m_pane.Flush();
    EXPECT_EQ(m_window.EditText(), "after\r\n");
}

}  // namespace
}  // namespace velmora::testing
