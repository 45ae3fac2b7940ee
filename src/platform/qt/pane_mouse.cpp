// Press and drag select, dragging outside scrolls, a double click takes a word, a third the line.
#include "platform/qt/pane_mouse.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace velmora::qt {
namespace {

// Interval between auto-scroll steps while a drag holds the pointer outside the text area.
constexpr int kAutoScrollMilliseconds = 50;

// One step of auto-scrolling towards a point outside [0, size): faster further out.
int StepsPast(int value, int size, int unit) {
    // With a unit of 10: -5 gives -1 - 5/40 = -1 and -45 gives -2; size + 85 gives 1 + 85/40 = 3;
    // anything in [0, size) gives 0, so each four cells further out adds one step.
    if (value < 0) {
        return -1 - (-value) / (4 * unit);
    }
    return value >= size ? 1 + (value - size) / (4 * unit) : 0;
}

}  // namespace

PaneMouse::PaneMouse(View& view) : m_view(view) {
    m_autoScroll.setInterval(kAutoScrollMilliseconds);
    // The timer stops itself once no drag is in progress, so it never scrolls after a gesture has
    // ended.
    QObject::connect(&m_autoScroll, &QTimer::timeout, &m_autoScroll, [this] {
        if (m_dragging) {
            AutoScrollStep();
        } else {
            m_autoScroll.stop();
        }
    });
}

// A press counts as the third click only after a double click, within the double-click interval of
// its timestamp and closer to its point, by Manhattan distance, than the drag start distance.
bool PaneMouse::IsTripleClick(const QMouseEvent& event) const {
    const QPoint moved = event.position().toPoint() - m_doubleClickPoint;
    return m_doubleClicked &&
           event.timestamp() - m_doubleClickTime <
               static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
           moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
}

bool PaneMouse::Press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    const QPoint point = event.position().toPoint();
    const bool tripleClick = IsTripleClick(event);
    // Cleared on every left press, so a fourth click starts a plain selection instead of taking
    // the line again.
    m_doubleClicked = false;
    if (tripleClick) {
        const auto [start, end] = m_view.LineAt(point);
        m_view.Select(start, end);
        m_view.SelectionMade();
        return true;
    }
    const std::size_t position = m_view.PositionAt(point);
    const bool extend = event.modifiers().testFlag(Qt::ShiftModifier);
    // With Shift the existing anchor stays and only the cursor moves, extending the selection;
    // otherwise both go to the clicked position.
    m_view.Select(extend ? m_view.SelectionAnchor() : position, position);
    m_dragging = true;
    m_dragPoint = point;
    return true;
}

void PaneMouse::Move(const QMouseEvent& event) {
    if (m_dragging && event.buttons().testFlag(Qt::LeftButton)) {
        DragTo(event.position().toPoint());
    }
}

void PaneMouse::Release(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !m_dragging) {
        return;
    }
    const QPoint point = event.position().toPoint();
    // Released outside the area, the selection keeps what the last drag or auto-scroll step set.
    if (m_view.Area().contains(point)) {
        m_view.Select(m_view.SelectionAnchor(), m_view.PositionAt(point));
    }
    m_dragging = false;
    m_autoScroll.stop();
    m_view.SelectionMade();
}

void PaneMouse::DoubleClick(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return;
    }
    // The second click's press has already started a drag; ending it here makes the coming release
    // return early instead of replacing the word.
    m_dragging = false;
    m_autoScroll.stop();
    const QPoint point = event.position().toPoint();
    const auto [start, end] = m_view.WordAt(point);
    // Nothing under the point leaves the press's selection as it is, but the triple click is still
    // armed below.
    if (start != end) {
        m_view.Select(start, end);
        m_view.SelectionMade();
    }
    m_doubleClicked = true;
    m_doubleClickTime = event.timestamp();
    m_doubleClickPoint = point;
}

void PaneMouse::DragTo(QPoint point) {
    m_dragPoint = point;
    if (!m_view.Area().contains(point)) {
        // The first step is taken at once so the view answers the mouse without a wait.
        AutoScrollStep();
        m_autoScroll.start();
    } else {
        m_autoScroll.stop();
        m_view.Select(m_view.SelectionAnchor(), m_view.PositionAt(point));
    }
}

void PaneMouse::AutoScrollStep() {
    const QRect area = m_view.Area();
    const QSize cell = m_view.Cell();
    m_view.ScrollBy(StepsPast(m_dragPoint.x(), area.width(), cell.width()),
                    StepsPast(m_dragPoint.y(), area.height(), cell.height()));
    // Selects up to the held point again after scrolling, so text scrolled under the pointer joins
    // the selection.
    m_view.Select(m_view.SelectionAnchor(), m_view.PositionAt(m_dragPoint));
}

}  // namespace velmora::qt
