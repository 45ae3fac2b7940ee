// The pane on a real X11 display: its primary selection, and what another program gets.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <functional>
#include <string>

#include "platform/qt/qt_output_pane.h"

namespace velmora::qt::testing {
namespace {

constexpr char kThreeLines[] = "alpha beta\ncaf\xc3\xa9 gamma\ndelta_1 (x) end";
constexpr char kUntouched[] = "untouched";

// What another X11 program reads from the primary selection or the clipboard.
QByteArray ReadElsewhere(QClipboard::Mode mode) {
    QProcess reader;
    reader.start(
        QStringLiteral(VELMORA_CLIPBOARD_READER),
        {mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard")});
    // This process answers the reader's requests from its event loop meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(reader.exitCode(), 0);
    return reader.readAllStandardOutput();
}

// A shown pane, and points on its lines for the mouse.
class X11PaneTest : public ::testing::Test {
public:
    X11PaneTest() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QString::fromLatin1(kUntouched), QClipboard::Clipboard);
        clipboard->setText(QString::fromLatin1(kUntouched), QClipboard::Selection);
        pane.resize(400, 200);
        pane.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    void Show(std::string_view text) {
        pane.SetText(text);
        pane.Sync();
    }
    // The point on visible line `line` just after the text `before` (UTF-8).
    QPoint At(int line, const char* before) const {
        const QFontMetrics metrics = pane.fontMetrics();
        const int textLeft = 2;  // the pane's margin
        return QPoint(textLeft + metrics.horizontalAdvance(QString::fromUtf8(before)),
                      line * metrics.lineSpacing() + metrics.lineSpacing() / 2);
    }
    QWidget* View() const { return pane.viewport(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&pane, key, modifiers);
    }

    QtOutputPane pane;
};

TEST_F(X11PaneTest, WhatTheUserSelectsBecomesThePrimarySelection) {
    struct Case {
        const char* name;
        std::function<void(X11PaneTest&)> gesture;
        const char* primary;
    };
    const Case cases[] = {
        {"drag across two lines",
         [](X11PaneTest& t) {
             QTest::mousePress(t.View(), Qt::LeftButton, {}, t.At(0, "alpha "));
             QTest::mouseMove(t.View(), t.At(1, "caf\xc3\xa9 ga"));
             QTest::mouseRelease(t.View(), Qt::LeftButton, {}, t.At(1, "caf\xc3\xa9 ga"));
         },
         "beta\ncaf\xc3\xa9 ga"},
        {"shift+click",
         [](X11PaneTest& t) {
             QTest::mouseClick(t.View(), Qt::LeftButton, {}, t.At(0, "alpha "));
             QTest::mouseClick(t.View(), Qt::LeftButton, Qt::ShiftModifier, t.At(0, "alpha be"));
         },
         "be"},
        {"double-click on a word",
         [](X11PaneTest& t) { QTest::mouseDClick(t.View(), Qt::LeftButton, {}, t.At(1, "ca")); },
         "caf\xc3\xa9"},
        {"triple-click on a line",
         [](X11PaneTest& t) {
             QTest::mouseDClick(t.View(), Qt::LeftButton, {}, t.At(2, "de"));
             QTest::mouseClick(t.View(), Qt::LeftButton, {}, t.At(2, "de"));
         },
         "delta_1 (x) end"},
        {"Ctrl+A", [](X11PaneTest& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }, kThreeLines},
        {"a click without a drag leaves the last selection",
         [](X11PaneTest& t) {
             QTest::mouseDClick(t.View(), Qt::LeftButton, {}, t.At(0, "al"));
             QTest::mouseClick(t.View(), Qt::LeftButton, {}, t.At(2, "de"));
         },
         "alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(kThreeLines);
        c.gesture(*this);
        EXPECT_EQ(ReadElsewhere(QClipboard::Selection).toStdString(), c.primary);
        // Only Ctrl+C fills the clipboard.
        EXPECT_EQ(ReadElsewhere(QClipboard::Clipboard).toStdString(), kUntouched);
    }
}

TEST_F(X11PaneTest, AnotherProgramGetsEverythingCopiedAndTheBytesAreHeldOnce) {
    std::string text(100000, '\n');
    for (int i = 0; i < 20000; ++i) {
        text += "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae line " + std::to_string(i) + "\n";
    }
    Show(text);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    const QByteArray expected = QByteArray::fromStdString(text);
    // Compared whole, so a failure does not print the text.
    EXPECT_TRUE(ReadElsewhere(QClipboard::Clipboard) == expected);
    EXPECT_TRUE(ReadElsewhere(QClipboard::Selection) == expected);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(clipboard->mimeData(QClipboard::Clipboard)->data("text/plain").constData(),
              clipboard->mimeData(QClipboard::Selection)->data("text/plain").constData());
}

}  // namespace
}  // namespace velmora::qt::testing
