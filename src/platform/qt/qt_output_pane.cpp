// Decoding, the deferred view update, drawing the visible lines and what lies under a point.
#include "platform/qt/qt_output_pane.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace velmora::qt {
namespace {

// A line longer than this is drawn only up to here; no screen is that wide.
constexpr qsizetype kDrawnLineLimit = 4096;
// Enough bytes of UTF-8 to decode to at least kDrawnLineLimit UTF-16 code units.
constexpr std::size_t kDrawnByteLimit = kDrawnLineLimit * 4;
// Blank pixels to the left of the text; Sync counts them again on the right when it sets the
// horizontal range, so the widest line ends the same distance short of the edge.
constexpr int kMargin = 2;

// Rounds towards minus infinity, so the rows above the viewport count from -1.
long long FloorDivide(int value, int divisor) {
    // Plain integer division rounds towards zero, which would put y = -1 on the first visible row.
    // With a line spacing of 16: -1 gives -((1 + 15) / 16) = -1, -17 gives -2, and 20 gives 1.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

// The decoder reads the emulator's bytes in the system's encoding, and the encoder turns them into
// the UTF-8 that m_text stores, so every stored position counts UTF-8 bytes.
QtOutputPane::QtOutputPane(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_decoder(QStringConverter::System),
      m_encoder(QStringConverter::Utf8) {
    // The emulator prints tables in columns.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Strong focus lets a click or Tab give the pane the keyboard, which the Copy, Select All,
    // Home and End handling below needs.
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Called directly rather than scheduled, so the scroll bars have ranges before any text or
    // event arrives.
    Sync();
}

// A new text version keeps clipboard entries taken from the old text from matching the new one.
// The fresh decoder drops any half character left over from the previous output.
void QtOutputPane::Clear() {
    m_text.Clear();
    NewTextVersion();
    m_decoder = QStringDecoder(QStringConverter::System);
    m_userSelection.Clear();
    // Both widths only ever grow elsewhere, so clearing and a font change are the only ways the
    // horizontal range shrinks.
    m_contentWidth = 0;
    m_measuredLongest = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    ScheduleSync();
}

void QtOutputPane::Append(std::string_view text) {
    // The decoder keeps an incomplete character from the end of one chunk for the next.
    const qsizetype inLength = static_cast<qsizetype>(text.size());
    // requiredSpace bounds the UTF-16 length for these bytes plus any held partial character. The
    // array stays on the stack up to 8192 units and uses the heap beyond that.
    QVarLengthArray<QChar, 8192> utf16(m_decoder.requiredSpace(inLength));
    QChar* utf16End = m_decoder.appendToBuffer(utf16.data(), QByteArrayView(text.data(), inLength));
    const QStringView decoded(utf16.data(), utf16End - utf16.data());
    std::string utf8(static_cast<std::size_t>(m_encoder.requiredSpace(decoded.size())), '\0');
    char* utf8End = m_encoder.appendToBuffer(utf8.data(), decoded);
    utf8.resize(static_cast<std::size_t>(utf8End - utf8.data()));

    // Text only ever grows at its end, so the user's selection keeps its place.
    m_text.Append(utf8);
    // Many Append calls before the event loop runs share one Sync, and that Sync scrolls to the
    // last line once.
    m_showEnd = true;
    ScheduleSync();
}

void QtOutputPane::NewTextVersion() {
    // Unique across panes and over time, so a clipboard entry never matches another text.
    static std::uint64_t versions = 0;
    m_textVersion = ++versions;
}

void QtOutputPane::ScheduleSync() {
    // At most one queued Sync is outstanding. Sync clears the flag first, so text appended after
    // it starts schedules another.
    if (m_syncPending) {
        return;
    }
    m_syncPending = true;
    // Queued, so Sync runs when control returns to the event loop rather than once per Append.
    QMetaObject::invokeMethod(this, &QtOutputPane::Sync, Qt::QueuedConnection);
}

int QtOutputPane::VisibleLines() const {
    // Counts only whole lines: a height of 100 with a spacing of 16 gives 6. The floor of 1 keeps
    // paging working in a viewport shorter than one line.
    return std::max(1, viewport()->height() / fontMetrics().lineSpacing());
}

QString QtOutputPane::LineText(std::size_t index) const {
    const std::string_view line = m_text.Line(index);
    // A UTF-8 character of at most 4 bytes never yields fewer UTF-16 units than its bytes divided
    // by 2. So any line cut at kDrawnByteLimit decodes to more than kDrawnLineLimit units, and the
    // truncation below discards the cut end.
    QString text = QString::fromUtf8(
        line.data(), static_cast<qsizetype>(std::min(line.size(), kDrawnByteLimit)));
    if (text.size() > kDrawnLineLimit) {
        text.truncate(kDrawnLineLimit);
        // Half a surrogate pair would map back to the middle of a UTF-8 character.
        if (text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text;
}

// Drawing and hit-testing share this layout, so tabs and wide characters agree in both.
void QtOutputPane::LayOut(QTextLayout& layout) const {
    // One unwrapped line is always created, so callers may use lineAt(0) without checking.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

int QtOutputPane::MeasureLine(std::size_t index) const {
    QTextLayout layout(LineText(index));
    LayOut(layout);
    // Rounded up so the last fractional pixel of a glyph is not clipped.
    return static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth()));
}

void QtOutputPane::Sync() {
    m_syncPending = false;
    // Remeasuring happens only when the longest line in bytes changes, not on every Append.
    if (m_text.LongestLine() != m_measuredLongest) {
        // Only the longest line in bytes is measured here; painting widens the range further
        // when a visible line turns out wider.
        m_measuredLongest = m_text.LongestLine();
        m_contentWidth = std::max(m_contentWidth, MeasureLine(m_text.LongestLineIndex()));
        // Also estimates the width as bytes times the average character width, capped at
        // kDrawnLineLimit: a 100-byte line with 8-pixel characters gives 800. Multibyte characters
        // make this an overestimate, and the larger of the estimate and the measurement wins.
        m_contentWidth = std::max<int>(m_contentWidth, static_cast<int>(std::min<std::size_t>(
                                                           m_measuredLongest, kDrawnLineLimit)) *
                                                           fontMetrics().averageCharWidth());
    }
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int visible = VisibleLines();
    const std::size_t lines = m_text.LineCount();
    // The top line that puts the last line at the bottom: 50 lines with 20 visible gives 30, and
    // 10 lines gives 0. It is clamped to INT_MAX because scroll bar values are int.
    const int maxTop = static_cast<int>(std::min<std::size_t>(
        lines > static_cast<std::size_t>(visible) ? lines - visible : 0, INT_MAX));
    vertical->setRange(0, maxTop);
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    // Zero when the content and both margins fit, which leaves the horizontal bar with nothing to
    // scroll.
    horizontal->setRange(0, std::max(0, m_contentWidth + 2 * kMargin - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(fontMetrics().averageCharWidth());

    // Following new output would pull the text out from under a dragging mouse.
    if (m_showEnd && !m_mouse.Dragging()) {
        vertical->setValue(maxTop);
    }
    // Cleared even during a drag, so output that arrived mid-drag does not pull the view down
    // after the release.
    m_showEnd = false;
    viewport()->update();
}

std::size_t QtOutputPane::FirstVisibleLine() const {
    // The vertical value is a line index, because Sync sets its single step to one line.
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

QString QtOutputPane::Text() const {
    const std::string_view all = m_text.All();
    return QString::fromUtf8(all.data(), static_cast<qsizetype>(all.size()));
}

int QtOutputPane::TextLeft() const {
    // The x of column 0; it goes negative as the view scrolls right.
    return kMargin - horizontalScrollBar()->value();
}

void QtOutputPane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int lineHeight = fontMetrics().lineSpacing();
    const int height = viewport()->height();
    int widest = m_contentWidth;
    int y = 0;
    // The loop stops at the first row whose top lies below the viewport, so a partly shown last
    // row is still drawn.
    for (std::size_t i = FirstVisibleLine(); i < m_text.LineCount() && y < height;
         ++i, y += lineHeight) {
        widest = std::max(widest, DrawLine(painter, i, QPoint(TextLeft(), y)));
    }
    // A visible line wider than the estimate widens the range. The scroll bars are updated in the
    // next Sync, not inside painting.
    if (widest > m_contentWidth) {
        m_contentWidth = widest;
        ScheduleSync();
    }
}

// Draws one line with its part of the selection and returns the line's width.
int QtOutputPane::DrawLine(QPainter& painter, std::size_t index, QPoint origin) const {
    QTextLayout layout(LineText(index));
    LayOut(layout);
    const std::string_view line = m_text.Line(index);
    const std::size_t lineStart = m_text.LineStart(index);
    // from is the selection start relative to the line, or 0 when the selection began earlier. to
    // stays absolute and is clipped at the line's last byte before its break, hence the lineStart
    // + from < to test.
    const std::size_t from = std::max(m_userSelection.Start(), lineStart) - lineStart;
    const std::size_t to = std::min(m_userSelection.End(), lineStart + line.size());
    QList<QTextLayout::FormatRange> selected;
    if (lineStart + from < to) {
        const qsizetype length = layout.text().size();
        // Maps a byte offset in the line to a UTF-16 column, capped at the drawn length. A
        // selection reaching into the undrawn part of an overlong line therefore highlights to the
        // drawn end.
        const auto column = [&](std::size_t offset) {
            return std::min<qsizetype>(static_cast<qsizetype>(Utf16Length(
                                           line.substr(0, std::min(offset, kDrawnByteLimit)))),
                                       length);
        };
        QTextLayout::FormatRange range;
        range.start = column(from);
        range.length = column(to - lineStart) - range.start;
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selected.append(range);
    }
    layout.draw(&painter, origin, selected);
    const int width = static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth()));
    if (SelectsBreakAfter(index)) {
        // A selected line break shows as a little highlight past the end of the line.
        painter.fillRect(
            QRect(origin.x() + width, origin.y(), fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                  fontMetrics().lineSpacing()),
            palette().brush(QPalette::Highlight));
    }
    return width;
}

bool QtOutputPane::SelectsBreakAfter(std::size_t index) const {
    // The last line has no break after it.
    if (index + 1 >= m_text.LineCount()) {
        return false;
    }
    // The break is the byte just before the next line starts. It is selected when it lies in the
    // half-open range [Start, End).
    const std::size_t lineBreak = m_text.LineStart(index + 1) - 1;
    return m_userSelection.Start() <= lineBreak && lineBreak < m_userSelection.End();
}

void QtOutputPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes VisibleLines and so both scroll ranges.
    Sync();
}

// No pixels are moved; paintEvent reads the scroll values itself, so a full repaint is enough.
void QtOutputPane::scrollContentsBy(int, int) {
    viewport()->update();
}

void QtOutputPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Zeroing m_measuredLongest makes Sync measure the longest line again in the new font.
    if (event->type() == QEvent::FontChange) {
        m_measuredLongest = 0;
        m_contentWidth = 0;
        Sync();
    }
}

QString QtOutputPane::SelectedText() const {
    const std::string_view selected = m_text.All().substr(
        m_userSelection.Start(), m_userSelection.End() - m_userSelection.Start());
    return QString::fromUtf8(selected.data(), static_cast<qsizetype>(selected.size()));
}

void QtOutputPane::SelectAll() {
    Select(0, m_text.Size());
    SelectionMade();
}

// The text version and byte range travel with the text, tying the clipboard entry to this pane's
// current text.
void QtOutputPane::PutSelection(QClipboard::Mode mode) const {
    if (m_userSelection.Empty()) {
        return;
    }
    const ClipSource source{this, m_textVersion, m_userSelection.Start(), m_userSelection.End()};
    PutOnClipboard(mode, m_text.All().substr(source.start, source.end - source.start), source);
}

void QtOutputPane::Copy() {
    PutSelection(QClipboard::Clipboard);
}

void QtOutputPane::SelectionMade() {
    // As in terminal windows: what the mouse selects, a middle click pastes elsewhere. An
    // empty selection leaves the last one there.
    PutSelection(QClipboard::Selection);
}

void QtOutputPane::Select(std::size_t anchor, std::size_t cursor) {
    const std::string_view all = m_text.All();
    m_userSelection.Select(CharStart(all, anchor), CharStart(all, cursor));
    viewport()->update();
}

long long QtOutputPane::RowAt(int y) const {
    const long long row =
        static_cast<long long>(FirstVisibleLine()) + FloorDivide(y, fontMetrics().lineSpacing());
    return std::max(row, -1LL);
}

std::size_t QtOutputPane::PositionOfColumn(std::size_t line, const QString& text,
                                           qsizetype column) const {
    // Past the drawn part of an overlong line means the whole of it.
    const std::size_t offset = column >= text.size() ? m_text.Line(line).size()
                                                     : Utf8Length(QStringView(text).left(column));
    return m_text.LineStart(line) + offset;
}

std::size_t QtOutputPane::PositionAt(QPoint point) const {
    const long long row = RowAt(point.y());
    // Above the text means its start; below the last line means its end.
    if (row < 0) {
        return 0;
    }
    if (row >= static_cast<long long>(m_text.LineCount())) {
        return m_text.Size();
    }
    const auto line = static_cast<std::size_t>(row);
    QTextLayout layout(LineText(line));
    LayOut(layout);
    // The default cursor mode gives the nearest boundary between characters, which suits placing a
    // selection end.
    const int column = layout.lineAt(0).xToCursor(point.x() - TextLeft());
    return PositionOfColumn(line, layout.text(), column);
}

PaneMouse::View::Range QtOutputPane::WordAt(QPoint point) const {
    const long long row = RowAt(point.y());
    if (row < 0 || row >= static_cast<long long>(m_text.LineCount())) {
        return {};
    }
    const auto line = static_cast<std::size_t>(row);
    QTextLayout layout(LineText(line));
    LayOut(layout);
    const QString& text = layout.text();
    if (text.isEmpty()) {
        return {};
    }
    const int under =
        layout.lineAt(0).xToCursor(point.x() - TextLeft(), QTextLine::CursorOnCharacter);
    const auto [first, last] =
        velmora::qt::WordAt(text, std::min<qsizetype>(under, text.size() - 1));
    return {PositionOfColumn(line, text, first), PositionOfColumn(line, text, last)};
}

PaneMouse::View::Range QtOutputPane::LineAt(QPoint point) const {
    const std::size_t line = m_text.LineOf(PositionAt(point));
    const std::size_t next =
        line + 1 < m_text.LineCount() ? m_text.LineStart(line + 1) : m_text.Size();
    return {m_text.LineStart(line), next};
}

QRect QtOutputPane::Area() const {
    return viewport()->rect();
}

QSize QtOutputPane::Cell() const {
    // One character cell, in pixels; ScrollBy below counts in the same units, characters across
    // and lines down.
    return QSize(fontMetrics().averageCharWidth(), fontMetrics().lineSpacing());
}

void QtOutputPane::ScrollBy(int columns, int lines) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    vertical->setValue(vertical->value() + lines);
    // The horizontal value is in pixels, so columns are scaled by the average character width,
    // while the vertical value is already in lines.
    horizontal->setValue(horizontal->value() + columns * fontMetrics().averageCharWidth());
}

void QtOutputPane::mousePressEvent(QMouseEvent* event) {
    if (!m_mouse.Press(*event)) {
        // A right click keeps the selection for the context menu.
        QAbstractScrollArea::mousePressEvent(event);
    }
}

void QtOutputPane::mouseMoveEvent(QMouseEvent* event) {
    m_mouse.Move(*event);
}

void QtOutputPane::mouseReleaseEvent(QMouseEvent* event) {
    m_mouse.Release(*event);
}

void QtOutputPane::mouseDoubleClickEvent(QMouseEvent* event) {
    m_mouse.DoubleClick(*event);
}

bool QtOutputPane::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Copy and select all belong to the pane while it has focus, whatever else binds them.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing a
        // window shortcut.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void QtOutputPane::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // With Control, Home and End go to the first and last lines; without it, to the left and right
    // edges.
    QScrollBar* toScroll = control ? verticalScrollBar() : horizontalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->key() == Qt::Key_Home) {
        toScroll->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        toScroll->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Page and arrow keys scroll; everything else is ignored, so typing changes nothing.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

QMenu* QtOutputPane::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copy = menu->addAction(tr("&Copy"), this, &QtOutputPane::Copy);
    copy->setShortcut(QKeySequence::Copy);
    // The enabled states are fixed when the menu is built, which is fine because a new menu is
    // built for each right click.
    copy->setEnabled(!m_userSelection.Empty());
    QAction* all = menu->addAction(tr("Select &All"), this, &QtOutputPane::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(m_text.Size() > 0);
    return menu;
}

void QtOutputPane::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is deleted when exec returns, even though it also has this pane as its parent.
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

}  // namespace velmora::qt
