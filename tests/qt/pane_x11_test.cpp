// The pane on a real X11 display: its primary selection, and what another program gets.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <functional>
#include <string>

#include "pane_gestures.h"
#include "platform/qt/qt_output_pane.h"

namespace velmora::qt::testing {
namespace {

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

// A pane shown on the display and exposed there.
class ExposedPane : public ShownPane {
public:
    explicit ExposedPane(std::string_view text) : ShownPane(text) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
};

TEST(X11PaneTest, WhatTheUserSelectsBecomesThePrimarySelection) {
    for (const PaneGesture& c : PaneGestures()) {
        SCOPED_TRACE(c.name);
        ExposedPane p(kThreeLines);
        c.gesture(p);
        EXPECT_EQ(ReadElsewhere(QClipboard::Selection).toStdString(), c.primary);
        // Only Ctrl+C fills the clipboard.
        EXPECT_EQ(ReadElsewhere(QClipboard::Clipboard).toStdString(), kUntouched);
    }
}

TEST(X11PaneTest, AnotherProgramGetsEverythingCopiedAndTheBytesAreHeldOnce) {
    std::string text(100000, '\n');
    for (int i = 0; i < 20000; ++i) {
        text += "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xae line " + std::to_string(i) + "\n";
    }
    ExposedPane p(text);
    p.Key(Qt::Key_A, Qt::ControlModifier);
    p.Key(Qt::Key_C, Qt::ControlModifier);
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
