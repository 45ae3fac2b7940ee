// Listing and sorting by the user's locale, ignoring case.
#include "platform/qt/qt_rom_list.h"

#include <QApplication>
#include <QCollator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <numeric>

#include "platform/posix/directory_files.h"
#include "platform/qt/rom_list_delegate.h"
#include "platform/qt/visible_name.h"
#include "text/fold_case.h"

namespace velmora::qt {

int RomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RomListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = At(index.row());
    const QString fullName =
        QString::fromUtf8(entry.fullName.data(), static_cast<qsizetype>(entry.fullName.size()));
    switch (role) {
        case Qt::DisplayRole:
            return entry.text;
        case kFullNameRole:
            return fullName;
        case Qt::ToolTipRole:
            return fullName.isEmpty() ? QVariant() : QVariant(fullName);
        case Qt::AccessibleTextRole:
            return fullName.isEmpty() ? entry.text : entry.text + QStringLiteral(", ") + fullName;
        default:
            return {};
    }
}

void RomListModel::Reset(std::vector<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    NameEntries();
    endResetModel();
}

void RomListModel::SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue) {
    m_catalogue = std::move(catalogue);
    NameEntries();
    if (!m_entries.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

void RomListModel::NameEntries() {
    m_keys.clear();
    for (Entry& entry : m_entries) {
        entry.fullName =
            m_catalogue ? m_catalogue->FullNameOf(entry.bytes, m_codePage) : std::string_view();
    }
}

const std::vector<TypeAheadKeys>& RomListModel::Keys() {
    if (m_keys.size() != m_entries.size()) {
        m_keys.clear();
        m_keys.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            m_keys.push_back({FoldCase(entry.bytes), FoldCase(entry.fullName)});
        }
    }
    return m_keys;
}

QtRomList::QtRomList(QWidget* parent) : QListView(parent), m_model(new RomListModel(this)) {
    setModel(m_model);
    setItemDelegate(new RomListDelegate(this));
    m_searchEnds.setSingleShot(true);
    connect(&m_searchEnds, &QTimer::timeout, this, &QtRomList::EndSearch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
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

bool QtRomList::DirList(const std::string& directory) {
    std::optional<std::vector<std::string>> names = RegularFiles(directory);
    if (!names) {
        return false;
    }
    // Sort keys are computed once per name; comparing through the collator would redo
    // that work on every comparison. The names are case-folded first because the collator
    // ignores its case setting for sort keys in the C locale.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::size_t count = names->size();
    std::vector<RomListModel::Entry> entries(count);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].bytes = std::move((*names)[i]);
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
    if (onListed) {
        onListed(directory);
    }
    return true;
}

void QtRomList::SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue) {
    m_model->SetCatalogue(std::move(catalogue));
}

// Typing picks the first file name that starts with the text, else the next game whose full
// name holds it; what is being searched shows in a hint inside the list.
void QtRomList::keyboardSearch(const QString& search) {
    if (search.isEmpty()) {
        return;
    }
    const bool goesOn =
        !m_typed.isEmpty() && m_sinceTyped.elapsed() < QApplication::keyboardInputInterval();
    // Repeating one letter steps through the entries that start with it.
    const bool repeats = goesOn && m_typed.size() == 1 && search == m_typed;
    m_typed = goesOn && !repeats ? m_typed + search : search;
    m_sinceTyped.start();
    const int current = GetCurSel();
    const QByteArray typed = m_typed.toUtf8();
    const std::optional<std::size_t> row = FindTypedEntry(
        m_model->Keys(), FoldCase(std::string_view(typed.constData(), typed.size())),
        current >= 0 ? std::optional<std::size_t>(current) : std::nullopt, goesOn && !repeats);
    if (row) {
        const QModelIndex found = m_model->index(static_cast<int>(*row));
        setCurrentIndex(found);
        scrollTo(found);
    }
    ShowHint();
    m_searchEnds.start(2 * QApplication::keyboardInputInterval());
}

void QtRomList::ShowHint() {
    if (m_hint == nullptr) {
        m_hint = new QLabel(viewport());
        m_hint->setObjectName(QStringLiteral("searchHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAutoFillBackground(true);
        m_hint->setBackgroundRole(QPalette::ToolTipBase);
        m_hint->setForegroundRole(QPalette::ToolTipText);
        m_hint->setFrameShape(QFrame::Box);
        m_hint->setMargin(2);
    }
    m_hint->setText(tr("Find: %1").arg(m_typed));
    m_hint->adjustSize();
    m_hint->move(viewport()->width() - m_hint->width() - 2,
                 viewport()->height() - m_hint->height() - 2);
    m_hint->show();
    m_hint->raise();
}

void QtRomList::EndSearch() {
    m_typed.clear();
    if (m_hint != nullptr) {
        m_hint->hide();
    }
}

void QtRomList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (m_hint != nullptr && m_hint->isVisible()) {
        ShowHint();
    }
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
