// The shown pane of the tests and the table of selecting gestures.
#include "pane_gestures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

namespace velmora::qt::testing {

// The clipboard, and the primary selection where the system has one, first get kUntouched, so a
// test can tell whether anything was copied. The text is appended before the pane is shown. The
// view is then scrolled to the top, because Append has left it at the end.
ShownPane::ShownPane(std::string_view text, QSize size) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromLatin1(kUntouched), QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        clipboard->setText(QString::fromLatin1(kUntouched), QClipboard::Selection);
    }
    pane.resize(size);
    pane.Append(text);
    pane.show();
    pane.activateWindow();
    pane.setFocus();
    pane.Sync();
    // Output scrolls to the end; the gestures start from the first line.
    pane.verticalScrollBar()->setValue(0);
}

QPoint ShownPane::At(int line, const char* before) const {
    const QFontMetrics metrics = pane.fontMetrics();
    const int textLeft = 2;  // the pane's margin
    return QPoint(textLeft + metrics.horizontalAdvance(QString::fromUtf8(before)),
                  line * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

// A single move between press and release, so the selection is extended once, straight to `to`.
void ShownPane::Drag(QPoint from, QPoint to) {
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(View(), to);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
}

void ShownPane::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&pane, key, modifiers);
}

// Sends the key to the pane, so the pane's own copy handling fills the clipboard.
QString ShownPane::CopyWithKeys() {
    Key(Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// Built once on first use and shared by every test that loops over it. Each entry starts from a
// fresh ShownPane showing kThreeLines.
const std::vector<PaneGesture>& PaneGestures() {
    static const std::vector<PaneGesture> gestures = {
        {"drag across two lines",
         [](ShownPane& p) { p.Drag(p.At(0, "alpha "), p.At(1, "caf\xc3\xa9 ga")); },
         "beta\ncaf\xc3\xa9 ga", "beta\ncaf\xc3\xa9 ga"},
        {"drag backwards", [](ShownPane& p) { p.Drag(p.At(1, "caf\xc3\xa9 g"), p.At(0, "alp")); },
         "ha beta\ncaf\xc3\xa9 g", "ha beta\ncaf\xc3\xa9 g"},
        {"drag past the line's end and below the text",
         [](ShownPane& p) {
             p.Drag(p.At(0, "alpha "), QPoint(390, p.At(0, "").y()));
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(2, "delta_1 (x) "));
             // A shift-click below the text extends the selection from the last click to the end
             // of the text, so only "end" is selected.
             QTest::mouseClick(p.View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 190));
         },
         "end", "end"},
        {"shift+click extends across a line",
         [](ShownPane& p) {
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(0, "alpha "));
             QTest::mouseClick(p.View(), Qt::LeftButton, Qt::ShiftModifier, p.At(1, "caf\xc3\xa9"));
         },
         "beta\ncaf\xc3\xa9", "beta\ncaf\xc3\xa9"},
        {"shift+click extends within a line",
         [](ShownPane& p) {
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(0, "alpha "));
             QTest::mouseClick(p.View(), Qt::LeftButton, Qt::ShiftModifier, p.At(0, "alpha be"));
         },
         "be", "be"},
        {"double-click on a word with a two-byte character",
         [](ShownPane& p) { QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.On(1, "ca")); },
         "caf\xc3\xa9", "caf\xc3\xa9"},
        {"double-click on a word with an underscore",
         [](ShownPane& p) { QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.On(2, "del")); },
         "delta_1", "delta_1"},
        {"double-click on punctuation",
         [](ShownPane& p) {
             QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.On(2, "delta_1 "));
         },
         "(", "("},
        {"triple-click selects the line and its break",
         [](ShownPane& p) {
             // A double-click followed at once by a press at the same spot counts as a
             // triple-click, which selects the whole line with its break.
             QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.On(1, "ca"));
             QTest::mousePress(p.View(), Qt::LeftButton, {}, p.On(1, "ca"));
             QTest::mouseRelease(p.View(), Qt::LeftButton, {}, p.On(1, "ca"));
         },
         "caf\xc3\xa9 gamma\n", "caf\xc3\xa9 gamma\n"},
        {"triple-click on the last line",
         [](ShownPane& p) {
             QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.At(2, "de"));
             // The last line has no break, so the triple-click selects only its text.
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(2, "de"));
         },
         "delta_1 (x) end", "delta_1 (x) end"},
        {"Ctrl+A", [](ShownPane& p) { p.Key(Qt::Key_A, Qt::ControlModifier); }, kThreeLines,
         kThreeLines},
        // The primary selection keeps the last selection made.
        {"a click without a drag clears what Ctrl+A selected",
         [](ShownPane& p) {
             p.Key(Qt::Key_A, Qt::ControlModifier);
             // Only the plain click's effect on the selection is checked; the primary keeps the
             // earlier select-all.
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(0, "al"));
         },
         "", kThreeLines},
        {"a click without a drag clears a double-clicked word",
         [](ShownPane& p) {
             QTest::mouseDClick(p.View(), Qt::LeftButton, {}, p.At(0, "al"));
             // The clicked line differs from the word's line; the primary still holds the
             // double-clicked word.
             QTest::mouseClick(p.View(), Qt::LeftButton, {}, p.At(2, "de"));
         },
         "", "alpha"},
    };
    return gestures;
}

}  // namespace velmora::qt::testing
