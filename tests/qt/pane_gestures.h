// A shown output pane for the tests, and the mouse and key gestures that select in it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/qt/qt_output_pane.h"

namespace velmora::qt::testing {

// Three lines, the second with a two-byte character inside a word.
inline constexpr char kThreeLines[] = "alpha beta\ncaf\xc3\xa9 gamma\ndelta_1 (x) end";
// What the clipboard and the primary selection hold before a test acts.
inline constexpr char kUntouched[] = "untouched";

// A shown pane with focus and the keyboard, its text scrolled to the top, and points on its
// lines for the mouse.
class ShownPane {
public:
    explicit ShownPane(std::string_view text, QSize size = QSize(400, 200));
    // The point on visible line `line` just after the text `before` (UTF-8).
    QPoint At(int line, const char* before) const;
    // A point inside the character that follows `before`.
    QPoint On(int line, const char* before) const { return At(line, before) + QPoint(2, 0); }
    QWidget* View() const { return pane.viewport(); }
    void Drag(QPoint from, QPoint to);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Presses Ctrl+C and returns what the clipboard then holds.
    QString CopyWithKeys();

    QtOutputPane pane;
};

// A gesture on a pane showing kThreeLines, what it leaves selected, and what the primary
// selection then holds on a system that has one.
struct PaneGesture {
    const char* name;
    std::function<void(ShownPane&)> gesture;
    const char* selected;
    const char* primary;
};
const std::vector<PaneGesture>& PaneGestures();

}  // namespace velmora::qt::testing
