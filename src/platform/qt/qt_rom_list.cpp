// The ROM list's view: listing and sorting by the user's locale, ignoring case; the selection,
// type-ahead and the hints over the list.
#include "platform/qt/qt_rom_list.h"

#include <QApplication>
#include <QCollator>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/posix/directory_files.h"
#include "platform/qt/case_folding.h"
#include "platform/qt/rom_list_delegate.h"
#include "platform/qt/visible_name.h"

namespace velmora::qt {
namespace {

// A small boxed line of text over the list, in the colours of a tooltip.
QLabel* MakeHint(QWidget* parent, const QString& name) {
    auto* hint = new QLabel(parent);
    hint->setObjectName(name);
    hint->setTextFormat(Qt::PlainText);
    hint->setAutoFillBackground(true);
    hint->setBackgroundRole(QPalette::ToolTipBase);
    hint->setForegroundRole(QPalette::ToolTipText);
    hint->setFrameShape(QFrame::Box);
    hint->setMargin(2);
    return hint;
}

}  // namespace

QtRomList::QtRomList(QWidget* parent)
    : QListView(parent),
      m_model(new RomListModel(this)),
      m_typeAhead([](std::string_view utf8) { return FoldedForSearch(utf8); }) {
    setModel(m_model);
    setItemDelegate(new RomListDelegate(this));
    m_searchEnds.setSingleShot(true);
    connect(&m_searchEnds, &QTimer::timeout, this, &QtRomList::EndSearch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // A mark no taller than the text, so rows keep their height.
    const int mark = fontMetrics().height() - 2;
    setIconSize(QSize(mark, mark));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

int QtRomList::GetCurSel() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

std::string QtRomList::GetText(int index) const {
    if (index < 0 || index >= m_model->rowCount()) {
        return {};
    }
    return m_model->At(index).bytes;
}

DirListResult QtRomList::DirList(const std::string& directory) {
    DirectoryFiles files = RegularFiles(directory);
    if (files.error != 0) {
        return {false, std::strerror(files.error)};
    }
    // Sort keys are computed once per name; comparing through the collator would redo
    // that work on every comparison. The names are case-folded first because the collator
    // ignores its case setting for sort keys in the C locale.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::size_t count = files.names.size();
    std::vector<RomListModel::Entry> entries(count);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].bytes = std::move(files.names[i]);
        entries[i].text = VisibleName(entries[i].bytes);
        keys.push_back(collator.sortKey(entries[i].text.toCaseFolded()));
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byKey = keys[a].compare(keys[b]);
        return byKey != 0 ? byKey < 0 : entries[a].bytes < entries[b].bytes;
    });
    std::vector<RomListModel::Entry> sorted;
    sorted.reserve(count);
    for (std::size_t i : order) {
        sorted.push_back(std::move(entries[i]));
    }
    m_model->Reset(std::move(sorted));
    selectionModel()->clear();
    SetNotice({});
    if (onListed) {
        onListed(directory);
    }
    return {true, {}};
}

void QtRomList::SelectEntry(const std::string& text) {
    const int row = m_model->RowOf(text);
    if (row >= 0) {
        const QModelIndex index = m_model->index(row);
        setCurrentIndex(index);
        scrollTo(index);
    }
}

void QtRomList::ShowListingFailure(std::string_view text) {
    m_model->Reset({});
    SetNotice(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

void QtRomList::SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue) {
    SetFacts(GameFacts(std::move(catalogue), nullptr, nullptr));
}

template <typename Change>
void QtRomList::KeepingSelection(Change change) {
    const int selected = GetCurSel();
    const std::string entry = selected >= 0 ? GetText(selected) : std::string();
    change();
    if (selected >= 0 && GetCurSel() < 0) {
        SelectEntry(entry);
    } else if (selected < 0 && GetCurSel() >= 0) {
        // Rows gone from under the current one select nothing the user did not.
        selectionModel()->clearSelection();
    }
}

void QtRomList::SetFacts(GameFacts facts) {
    KeepingSelection([&] { m_model->SetFacts(std::move(facts)); });
}

void QtRomList::SetViewOptions(const ViewOptions& options) {
    KeepingSelection([&] { m_model->SetViewOptions(options); });
}

void QtRomList::ShowChecking(const QString& text) {
    if (text.isEmpty()) {
        if (m_checking != nullptr) {
            m_checking->hide();
            m_checking->clear();
        }
        return;
    }
    if (m_checking == nullptr) {
        m_checking = MakeHint(viewport(), QStringLiteral("checkingHint"));
    }
    m_checking->setText(text);
    PlaceChecking();
}

// In the corner away from type-ahead's hint; while the two would meet, the search has it.
void QtRomList::PlaceChecking() {
    if (m_checking == nullptr || m_checking->text().isEmpty()) {
        return;
    }
    m_checking->adjustSize();
    m_checking->move(2, viewport()->height() - m_checking->height() - 2);
    const bool searching = m_hint != nullptr && m_hint->isVisible();
    const bool meets = searching && m_checking->geometry().right() + 4 >= m_hint->geometry().left();
    m_checking->setVisible(!meets);
}

void QtRomList::SetNotice(const QString& text) {
    if (text.isEmpty()) {
        if (m_notice != nullptr) {
            m_notice->hide();
        }
        return;
    }
    if (m_notice == nullptr) {
        m_notice = new QLabel(viewport());
        m_notice->setObjectName(QStringLiteral("listNotice"));
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_notice->setMargin(fontMetrics().averageCharWidth());
        m_notice->setForegroundRole(QPalette::Text);
    }
    m_notice->setText(text);
    PlaceNotice();
    m_notice->show();
}

void QtRomList::PlaceNotice() {
    m_notice->setGeometry(viewport()->rect());
}

std::optional<std::size_t> QtRomList::Current() const {
    const int current = GetCurSel();
    return current >= 0 ? std::optional<std::size_t>(current) : std::nullopt;
}

// Typing picks the first file name that starts with the text, else the next game whose full
// name holds it; what is being searched shows in a hint inside the list.
void QtRomList::keyboardSearch(const QString& search) {
    if (search.isEmpty()) {
        return;
    }
    const bool goesOn =
        m_sinceTyped.isValid() && m_sinceTyped.elapsed() < QApplication::keyboardInputInterval();
    m_sinceTyped.start();
    ShowFound(m_typeAhead.Type(search.toStdString(), goesOn, m_model->Keys(), Current()));
}

void QtRomList::FindNext() {
    if (std::optional<TypeAhead::Answer> answer =
            m_typeAhead.FindNext(m_model->Keys(), Current())) {
        m_sinceTyped.start();
        ShowFound(*answer);
    }
}

void QtRomList::ShowFound(const TypeAhead::Answer& answer) {
    if (answer.found) {
        const QModelIndex found = m_model->index(static_cast<int>(*answer.found));
        setCurrentIndex(found);
        scrollTo(found);
    }
    if (m_hint == nullptr) {
        m_hint = MakeHint(viewport(), QStringLiteral("searchHint"));
    }
    const QString typed = QString::fromStdString(answer.typed);
    m_hint->setText(answer.found ? tr("Find: %1").arg(typed)
                                 : tr("Find: %1 \u2014 no match").arg(typed));
    PlaceHint();
    m_hint->show();
    m_hint->raise();
    PlaceChecking();
    m_searchEnds.start(2 * QApplication::keyboardInputInterval());
}

void QtRomList::PlaceHint() {
    m_hint->adjustSize();
    m_hint->move(viewport()->width() - m_hint->width() - 2,
                 viewport()->height() - m_hint->height() - 2);
}

void QtRomList::EndSearch() {
    if (m_hint != nullptr) {
        m_hint->hide();
    }
    PlaceChecking();
}

void QtRomList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        FindNext();
        return;
    }
    QListView::keyPressEvent(event);
}

void QtRomList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (m_hint != nullptr && m_hint->isVisible()) {
        PlaceHint();
    }
    if (m_notice != nullptr) {
        PlaceNotice();
    }
    PlaceChecking();
}

// Every double-click on an entry counts, also one whose first click the view saw as a
// press elsewhere; the entry under the pointer is the one launched.
void QtRomList::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    setCurrentIndex(index);
    emit EntryDoubleClicked();
}

QStringList QtRomList::Texts() const {
    QStringList texts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        texts << m_model->At(row).text;
    }
    return texts;
}

}  // namespace velmora::qt
