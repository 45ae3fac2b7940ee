// The output pane's mouse gestures: click, drag with auto-scroll, double and triple click.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <cstddef>
#include <utility>

class QMouseEvent;

namespace velmora::qt {

// Turns the mouse events of a text view into selections; what lies under a point, in bytes of
// the text, is the view's to say.
class PaneMouse {
public:
    class View {
    public:
        using Range = std::pair<std::size_t, std::size_t>;
        virtual std::size_t PositionAt(QPoint point) const = 0;
        // The word, run of blanks or single other character under point; empty if none.
        virtual Range WordAt(QPoint point) const = 0;
        // The line under point with its line break.
        virtual Range LineAt(QPoint point) const = 0;
        virtual std::size_t SelectionAnchor() const = 0;
        virtual void Select(std::size_t anchor, std::size_t cursor) = 0;
        // A gesture has ended, leaving the selection as the user wants it.
        virtual void SelectionMade() = 0;
        // Where the text is shown, and the size of one character there.
        virtual QRect Area() const = 0;
        virtual QSize Cell() const = 0;
        virtual void ScrollBy(int columns, int lines) = 0;

    protected:
        ~View() = default;
    };

    explicit PaneMouse(View& view);

    bool Dragging() const { return m_dragging; }
    // False for a button the gestures leave alone, such as the right one.
    bool Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    void DoubleClick(const QMouseEvent& event);

private:
    bool IsTripleClick(const QMouseEvent& event) const;
    void DragTo(QPoint point);
    void AutoScrollStep();

    View& m_view;
    bool m_dragging = false;
    QPoint m_dragPoint;
    QTimer m_autoScroll;
    ulong m_doubleClickTime = 0;
    QPoint m_doubleClickPoint;
    bool m_doubleClicked = false;
};

}  // namespace velmora::qt
