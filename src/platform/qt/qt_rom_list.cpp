// Listing and sorting by the user's locale, ignoring case.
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

int RomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RomListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = At(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return entry.text;
        case kFullNameRole:
            return QString::fromUtf8(entry.fullName.data(),
                                     static_cast<qsizetype>(entry.fullName.size()));
        case RomListDelegate::kRowPartsRole:
            return QVariant::fromValue(PartsOf(entry));
        case Qt::ToolTipRole: {
            const RowParts parts = PartsOf(entry);
            QStringList more;
            for (qsizetype i = 1; i < parts.size(); ++i) {
                more << parts[i].text;
            }
            return more.isEmpty() ? QVariant() : QVariant(more.join(QLatin1Char('\n')));
        }
        case Qt::AccessibleTextRole: {
            QStringList texts;
            for (const RowPart& part : PartsOf(entry)) {
                texts << part.text;
            }
            return texts.join(QStringLiteral(", "));
        }
        default:
            return {};
    }
}

RowParts RomListModel::PartsOf(const Entry& entry) const {
    RowParts parts{{entry.text}};
    if (!entry.fullName.empty()) {
        parts.append({QString::fromUtf8(entry.fullName.data(),
                                        static_cast<qsizetype>(entry.fullName.size())),
                      RowPart::Tone::Dimmed});
    }
    return parts;
}

void RomListModel::Reset(std::vector<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    NameEntries();
    endResetModel();
}

// Made once the event loop is idle again, so the first key the user types finds them ready.
void RomListModel::MakeKeysSoon() {
    if (!m_keysScheduled) {
        m_keysScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_keysScheduled = false;
            Keys();
        });
    }
}

int RomListModel::RowOf(const std::string& bytes) const {
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].bytes == bytes) {
            return static_cast<int>(row);
        }
    }
    return -1;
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
    MakeKeysSoon();
    for (Entry& entry : m_entries) {
        entry.fullName =
            m_catalogue ? m_catalogue->FullNameOf(entry.bytes, m_codePage) : std::string_view();
    }
}

// A name is found by what the list shows of it.
const std::vector<TypeAheadKeys>& RomListModel::Keys() {
    if (m_keys.size() != m_entries.size()) {
        m_keys.clear();
        m_keys.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            m_keys.push_back({FoldedForSearch(entry.text), FoldedForSearch(entry.fullName)});
        }
    }
    return m_keys;
}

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
    m_model->SetCatalogue(std::move(catalogue));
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
        m_hint = new QLabel(viewport());
        m_hint->setObjectName(QStringLiteral("searchHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAutoFillBackground(true);
        m_hint->setBackgroundRole(QPalette::ToolTipBase);
        m_hint->setForegroundRole(QPalette::ToolTipText);
        m_hint->setFrameShape(QFrame::Box);
        m_hint->setMargin(2);
    }
    const QString typed = QString::fromStdString(answer.typed);
    m_hint->setText(answer.found ? tr("Find: %1").arg(typed)
                                 : tr("Find: %1 \u2014 no match").arg(typed));
    PlaceHint();
    m_hint->show();
    m_hint->raise();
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
