// The output pane: a read-only, non-wrapping text view that draws only its visible lines.
#pragma once

#include <QAbstractScrollArea>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>

#include "launch/output_pane.h"
#include "platform/pane/pane_text.h"
#include "platform/qt/pane_clipboard.h"
#include "platform/qt/pane_mouse.h"
#include "platform/qt/pane_selection.h"

class QMenu;
class QTextLayout;

namespace velmora::qt {

// The emulator can print hundreds of megabytes; a text document would spend far longer
// laying that out than the emulator takes to print it. This pane keeps the text as compact
// UTF-8 with a sparse line index, and the widget catches up in one step when events are next
// processed. Positions count bytes of that UTF-8 text. The user can select and copy but
// never edit, so the pane is read-only from the start.
class QtOutputPane : public QAbstractScrollArea, public OutputPane, private PaneMouse::View {
    Q_OBJECT

public:
    explicit QtOutputPane(QWidget* parent = nullptr);

    void Clear() override;
    void Append(std::string_view text) override;
    void MakeReadOnly() override {}
    std::string_view LineBreak() const override { return "\n"; }

    // The text's length in bytes of UTF-8, and its lines.
    std::size_t Size() const { return m_text.Size(); }
    std::size_t LineCount() const { return m_text.LineCount(); }
    QString Text() const;
    std::size_t FirstVisibleLine() const;
    // Brings scroll bars and the visible lines up to date with the text now.
    void Sync();

    QString SelectedText() const;
    // Selects everything and, where the system has one, puts it in the primary selection.
    void SelectAll();
    // Puts the user's selection on the clipboard; without one the clipboard is left alone.
    void Copy();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void NewTextVersion();
    // Hands the user's selection, if any, to the clipboard in mode.
    void PutSelection(QClipboard::Mode mode) const;
    void ScheduleSync();
    int VisibleLines() const;
    int MeasureLine(std::size_t index) const;
    QString LineText(std::size_t index) const;
    void LayOut(QTextLayout& layout) const;
    int DrawLine(QPainter& painter, std::size_t index, QPoint origin) const;
    bool SelectsBreakAfter(std::size_t index) const;
    int TextLeft() const;

    // Where a point of the viewport falls: a line (or -1 above the text) and a column there.
    long long RowAt(int y) const;
    std::size_t PositionOfColumn(std::size_t line, const QString& text, qsizetype column) const;
    QMenu* CreateContextMenu();

    // What the mouse gestures need of the view.
    std::size_t PositionAt(QPoint point) const override;
    Range WordAt(QPoint point) const override;
    Range LineAt(QPoint point) const override;
    std::size_t SelectionAnchor() const override { return m_userSelection.Anchor(); }
    void Select(std::size_t anchor, std::size_t cursor) override;
    void SelectionMade() override;
    QRect Area() const override;
    QSize Cell() const override;
    void ScrollBy(int columns, int lines) override;

    PaneText m_text;
    std::uint64_t m_textVersion = 0;
    QStringDecoder m_decoder;
    QStringEncoder m_encoder;
    bool m_syncPending = false;
    bool m_showEnd = false;  // output arrived: the next sync scrolls to the last line
    int m_contentWidth = 0;
    std::size_t m_measuredLongest = 0;

    PaneSelection m_userSelection;
    PaneMouse m_mouse{*this};
};

}  // namespace velmora::qt
