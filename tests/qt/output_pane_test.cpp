// The output pane: text, lines, decoding across chunks, staying at the end, and the user's
// selection, copying and scrolling by mouse, keyboard and context menu.
#include "pane_gestures.h"
#include "platform/qt/qt_output_pane.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::qt::testing {
namespace {

// Each chunk boundary falls inside a multi-byte UTF-8 sequence, so the pane must hold the
// incomplete bytes until the next Append completes the character. Otherwise the text would hold
// replacement characters or the character twice.
TEST(OutputPaneTest, ACharacterSplitAcrossChunksShowsOnce) {
    QtOutputPane pane;
    pane.Append("caf\xc3");
    pane.Append("\xa9 \xe6\x97");
    pane.Append("\xa5\n");
    EXPECT_EQ(pane.Text(), QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\n"));
}

// An empty pane counts as one line. "one\ntwo\nthr" plus "ee" gives "one\ntwo\nthree": 3 lines and
// 3+1+3+1+5 = 13 in size. The line still open at the end of the first chunk must be continued, not
// counted again. Clear returns to the empty state.
TEST(OutputPaneTest, CountsLinesAndLengthAndResets) {
    QtOutputPane pane;
    EXPECT_EQ(pane.LineCount(), 1u);
    EXPECT_EQ(pane.LineBreak(), "\n");
    pane.Append("one\ntwo\nthr");
    pane.Append("ee");
    EXPECT_EQ(pane.LineCount(), 3u);
    EXPECT_EQ(pane.Size(), 13u);
    pane.Clear();
    EXPECT_EQ(pane.Size(), 0u);
    EXPECT_EQ(pane.LineCount(), 1u);
    EXPECT_EQ(pane.Text(), "");
}

// The pane is 120 pixels high and gets 500 lines in one Append.
TEST(OutputPaneTest, StaysScrolledToTheEnd) {
    QtOutputPane pane;
    pane.resize(300, 120);
    pane.show();
    std::string lines;
    for (int i = 0; i < 500; ++i) {
        lines += "line " + std::to_string(i) + "\n";
    }
    pane.Append(lines);
    pane.Sync();
    // This counts the lines from the top visible line to the end. A view left at the top would
    // give about 500, so a value from 2 to 19 shows that the view followed the output to the
    // bottom.
    const std::size_t visible = pane.LineCount() - pane.FirstVisibleLine();
    EXPECT_GT(visible, 1u);
    EXPECT_LT(visible, 20u);
}

// Judged by the letters' widths: some monospaced fonts (Noto Sans Mono) do not say that they
// are, and Qt then reports them as not fixed-pitch.
TEST(OutputPaneTest, UsesAFixedWidthFontSoColumnsLineUp) {
    // Each sample string has eight characters, like the row of narrow letters it is measured
    // against. Equal advances for wide letters, dots, digits and blanks mean every character takes
    // one column.
    QtOutputPane pane;
    const QFontMetrics metrics = pane.fontMetrics();
    for (const char* text : {"MMMMMMMM", "........", "00000000", "        "}) {
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiiiiii")),
                  metrics.horizontalAdvance(QString::fromLatin1(text)))
            << text << " in " << QFontInfo(pane.font()).family().toStdString();
    }
}

// Making the pane read-only must not block Append, and must not make Append show a line twice.
TEST(OutputPaneTest, OutputStillArrivesOnceReadOnly) {
    QtOutputPane pane;
    pane.Append("before\n");
    pane.MakeReadOnly();
    pane.Append("after\n");
    EXPECT_EQ(pane.Text(), "before\nafter\n");
}

// SelectedText must match each gesture's expected text. Ctrl+C must then copy exactly that. When a
// gesture leaves nothing selected, Ctrl+C copies nothing, so the clipboard still holds the
// kUntouched text that ShownPane put there.
TEST(OutputPaneSelectionTest, MouseSelectsAndCtrlCCopiesExactlyThat) {
    for (const PaneGesture& c : PaneGestures()) {
        SCOPED_TRACE(c.name);
        ShownPane p(kThreeLines);
        c.gesture(p);
        const QString selected = QString::fromUtf8(c.selected);
        EXPECT_EQ(p.pane.SelectedText(), selected);
        EXPECT_EQ(p.CopyWithKeys(),
                  selected.isEmpty() ? QString::fromLatin1(kUntouched) : selected);
    }
}

// Three chunks, each cut inside a multi-byte sequence, with a blank line and an unterminated last
// line. Select-all and copy must give back the bytes exactly as they arrived, joined.
TEST(OutputPaneSelectionTest, CtrlACopiesEverythingAsItArrived) {
    ShownPane p("");
    p.pane.Append("caf\xc3");
    p.pane.Append("\xa9\n\xe6\x97");
    p.pane.Append("\xa5 \xf0\x9f\x8e\xae\n\nlast");
    p.Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p.CopyWithKeys(),
              QString::fromUtf8("caf\xc3\xa9\n\xe6\x97\xa5 \xf0\x9f\x8e\xae\n\nlast"));
}

// 100000 bare line breaks, then 20000 lines of multi-byte text, then a final line with no break.
// The whole text is fed in pieces of 8191 bytes, with a shorter last piece. Many cuts therefore
// land inside a character.
TEST(OutputPaneSelectionTest, CopyingEverythingHandsOverTheWholeTextAsUtf8) {
    std::string text(100000, '\n');
    for (int i = 0; i < 20000; ++i) {
        text += "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae line " + std::to_string(i) + "\n";
    }
    text += "no break at the end";
    ShownPane p("");
    for (std::size_t at = 0; at < text.size(); at += 8191) {
        p.pane.Append(std::string_view(text).substr(at, 8191));
    }
    // Lets the pane finish handling the appended output before Ctrl+A selects it.
    QCoreApplication::processEvents();
    p.Key(Qt::Key_A, Qt::ControlModifier);
    // Compared whole, so a failure does not print the text.
    EXPECT_TRUE(p.CopyWithKeys() == QString::fromStdString(text));
    // Other programs asking for UTF-8 get exactly these bytes.
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data("text/plain");
    // The clipboard's text/plain data must be the same UTF-8 bytes, not a re-encoding or a partial
    // copy.
    EXPECT_TRUE(bytes == QByteArray::fromStdString(text));
}

// New output must neither move nor extend the user's selection. A dragged range keeps its text. A
// select-all made before the output keeps covering only the three lines that existed then.
TEST(OutputPaneSelectionTest, OutputArrivingKeepsTheSelection) {
    struct Case {
        const char* name;
        std::function<void(ShownPane&)> select;
        std::function<void(QtOutputPane&)> output;
        const char* selected;
    };
    const auto dragged = [](ShownPane& p) { p.Drag(p.At(0, "alpha "), p.At(1, "caf\xc3\xa9")); };
    const auto appended = [](QtOutputPane& pane) {
        pane.Append("\nmore output\n");
        pane.Append("and more");
    };
    const Case cases[] = {
        {"appended after a dragged selection", dragged, appended, "beta\ncaf\xc3\xa9"},
        {"appended after selecting everything",
         [](ShownPane& p) { p.Key(Qt::Key_A, Qt::ControlModifier); }, appended, kThreeLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPane p(kThreeLines);
        c.select(p);
        c.output(p.pane);
        // Lets any deferred handling of the appended output run before the copy is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.CopyWithKeys(), QString::fromUtf8(c.selected));
    }
}

// After Clear the selection must be empty and stay empty when new text arrives. Ctrl+C then copies
// nothing and the clipboard keeps kUntouched.
TEST(OutputPaneSelectionTest, ClearingClearsTheSelection) {
    ShownPane p(kThreeLines);
    p.Key(Qt::Key_A, Qt::ControlModifier);
    p.pane.Clear();
    EXPECT_EQ(p.pane.SelectedText(), "");
    p.pane.Append("new text");
    EXPECT_EQ(p.pane.SelectedText(), "");
    EXPECT_EQ(p.CopyWithKeys(), kUntouched);
}

// These keys would type, delete, paste, cut or undo in an editable text widget. Everything is
// selected and the clipboard holds "pasted", so a paste, a cut or an edit would each show up in
// the text, the selection or the clipboard.
TEST(OutputPaneSelectionTest, TypingChangesNothing) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        ShownPane p(kThreeLines);  // not asked to be read-only: the user may never edit
        p.Key(Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        p.Key(key, modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(p.pane.Text(), QString::fromUtf8(kThreeLines));
        EXPECT_EQ(p.pane.SelectedText(), QString::fromUtf8(kThreeLines));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "pasted");
    }
}

// A first line of 300 'w' characters is wider than the 300-pixel pane, and 200 more lines are
// taller than it. So both scroll bars have a range.
TEST(OutputPaneSelectionTest, KeysScrollTheView) {
    std::string text(300, 'w');
    for (int i = 0; i < 200; ++i) {
        text += "\nline " + std::to_string(i);
    }
    // Each case sends a sequence of keys and names the scroll bar it moves and the value that bar
    // must then have.
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool vertical;
        std::function<int(const QScrollBar&)> expected;
    };
    const auto top = [](const QScrollBar&) { return 0; };
    const auto bottom = [](const QScrollBar& bar) { return bar.maximum(); };
    const Case cases[] = {
        {"Ctrl+End", {{Qt::Key_End, Qt::ControlModifier}}, true, bottom},
        {"Ctrl+End, Ctrl+Home",
         {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}},
         true,
         top},
        {"PageDown",
         {{Qt::Key_PageDown, {}}},
         true,
         [](const QScrollBar& bar) { return bar.pageStep(); }},
        {"PageDown, PageUp", {{Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}}}, true, top},
        {"Down, Down",
         {{Qt::Key_Down, {}}, {Qt::Key_Down, {}}},
         true,
         [](const QScrollBar&) { return 2; }},
        {"End", {{Qt::Key_End, {}}}, false, bottom},
        {"End, Home", {{Qt::Key_End, {}}, {Qt::Key_Home, {}}}, false, top},
        {"Right",
         {{Qt::Key_Right, {}}},
         false,
         [](const QScrollBar& bar) { return bar.singleStep(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pane per case, so each key sequence starts from the top-left.
        ShownPane p(text, QSize(300, 150));
        for (const auto& [key, modifiers] : c.keys) {
            p.Key(key, modifiers);
        }
        const QScrollBar& bar =
            c.vertical ? *p.pane.verticalScrollBar() : *p.pane.horizontalScrollBar();
        // The bar must have room to move; otherwise the expected values 0 and 2 could hold without
        // any scrolling.
        EXPECT_GT(bar.maximum(), 2);
        EXPECT_EQ(bar.value(), c.expected(bar));
        // The keys scroll the view and do not select. The text and selection stay as they were.
        EXPECT_EQ(p.pane.SelectedText(), "");
    }
}

// 100 lines in a 120-pixel pane, so most lines start out of view.
TEST(OutputPaneSelectionTest, DraggingPastTheBottomScrollsAndHoldsBackOutput) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    ShownPane p(text, QSize(300, 120));
    // Five pixels below the viewport, where dragging must scroll the view.
    const int below = p.View()->height() + 5;
    QTest::mousePress(p.View(), Qt::LeftButton, {}, p.At(0, ""));
    QTest::mouseMove(p.View(), QPoint(10, below));
    QTest::mouseMove(p.View(), QPoint(10, below + 1));
    const std::size_t first = p.pane.FirstVisibleLine();
    // After the two moves below the viewport, the view is expected to have scrolled by two lines.
    EXPECT_EQ(first, 2u);
    // Output arriving mid-drag asks to scroll to the end; the view stays under the mouse.
    p.pane.Append("more\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(p.pane.FirstVisibleLine(), first);
    // The top visible line is now line 2.
    QTest::mouseRelease(p.View(), Qt::LeftButton, {}, p.At(0, "line"));
    EXPECT_EQ(p.pane.SelectedText(), "line 0\nline 1\nline");
}

// The first line has a run of blanks between two letters. The point in the blanks must turn to the
// highlight colour once selected. The point far right of the short last line must stay the base
// colour.
TEST(OutputPaneSelectionTest, PaintsTheSelectionInTheHighlightColour) {
    ShownPane p("a          b\nc");
    const QPoint inBlanks = p.At(0, "a    ");
    const QPoint pastText(300, p.At(1, "").y());
    const QColor base = p.pane.palette().color(QPalette::Base);
    const QColor highlight = p.pane.palette().color(QPalette::Highlight);
    // The check needs two different colours; otherwise the pixel tests could not tell selected
    // from unselected.
    ASSERT_NE(base, highlight);
    EXPECT_EQ(p.View()->grab().toImage().pixelColor(inBlanks), base);
    p.Key(Qt::Key_A, Qt::ControlModifier);
    const QImage selected = p.View()->grab().toImage();
    EXPECT_EQ(selected.pixelColor(inBlanks), highlight);
    EXPECT_EQ(selected.pixelColor(pastText), base);
}

// The Copy action is enabled only when something is selected. With no selection, Select All
// selects the three lines and leaves the clipboard untouched. With a word selected, Copy copies
// it.
TEST(OutputPaneSelectionTest, ContextMenuCopiesOnlyWithASelection) {
    struct Case {
        const char* name;
        bool selectWord;
        bool copyEnabled;
        const char* trigger;
        const char* clipboard;
        const char* selected;
    };
    const Case cases[] = {
        {"nothing selected", false, false, "Select &All", kUntouched, kThreeLines},
        {"a word selected", true, true, "&Copy", "gamma", "gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPane p(kThreeLines);
        if (c.selectWord) {
            QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.On(1, "caf\xc3\xa9 g"));
            // The release ends the double-click sequence, so the selected word is complete before
            // the menu opens.
            QTest::mouseRelease(p.View(), Qt::LeftButton, {}, p.On(1, "caf\xc3\xa9 g"));
        }
        // This stays empty if the menu has no "&Copy" action, so a missing action fails the
        // comparison instead of passing as false.
        std::optional<bool> copyEnabled;
        Later([&] {
            // The callback expects the context menu to be the active popup when it runs.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (action->text() == "&Copy") {
                    copyEnabled = action->isEnabled();
                }
                if (action->text() == c.trigger) {
                    action->trigger();
                }
            }
            // Closing the menu ends its event loop, so the sendEvent call below can return and the
            // checks can run.
            menu->close();
        });
        const QPoint at = p.At(0, "al");
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, p.View()->mapToGlobal(at));
        // The event is delivered straight to the viewport, where the context menu is shown, rather
        // than through the window system.
        QCoreApplication::sendEvent(p.View(), &event);
        EXPECT_EQ(copyEnabled, c.copyEnabled);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
        EXPECT_EQ(p.pane.SelectedText(), QString::fromUtf8(c.selected));
    }
}

}  // namespace
}  // namespace velmora::qt::testing
