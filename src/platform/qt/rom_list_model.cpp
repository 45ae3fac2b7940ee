// What each row of the ROM list shows, and which entries the view options let through.
#include "platform/qt/rom_list_model.h"

#include <QTimer>

#include "platform/qt/case_folding.h"
#include "platform/qt/rom_list_delegate.h"
#include "platform/qt/verdict_marks.h"

namespace velmora::qt {

namespace {

// Past this many separate runs of rows shown or hidden at once, the rows are laid out afresh.
constexpr std::size_t kMostRunsMoved = 64;

}  // namespace

// The list is flat, so only the invisible root has rows: one for each entry that the view options
// let through.
int RomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant RomListModel::data(const QModelIndex& index, int role) const {
    // An index from a stale view or past the last shown row gets an empty value rather than
    // reaching At.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = At(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return entry.text;
        case Qt::DecorationRole:
            // Without the emulator's answers the list is the plain list of files.
            return m_facts.HasMarks() ? QVariant(MarkIcon(FactsOf(entry).mark)) : QVariant();
        // The full name is kept as UTF-8 bytes and is converted only when a view asks for it.
        case kFullNameRole:
            return QString::fromUtf8(entry.fullName.data(),
                                     static_cast<qsizetype>(entry.fullName.size()));
        case RomListDelegate::kRowPartsRole:
            return QVariant::fromValue(PartsOf(entry));
        case Qt::ToolTipRole: {
            const std::string tip = ToolTipText(FactsOf(entry));
            // An empty tip gives a null value, so the view shows no tooltip rather than an empty
            // one.
            return tip.empty() ? QVariant()
                               : QVariant(QString::fromUtf8(tip.data(),
                                                            static_cast<qsizetype>(tip.size())));
        }
        case Qt::AccessibleTextRole: {
            // The shown text goes to AccessibleText as UTF-8 bytes, together with the facts about
            // the entry.
            const QByteArray shown = entry.text.toUtf8();
            const std::string text = AccessibleText(
                std::string_view(shown.constData(), static_cast<std::size_t>(shown.size())),
                FactsOf(entry));
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        default:
            return {};
    }
}

// Parts come in a fixed order: file name, then full name, about and emulation, each only when not
// empty. Emulation gets a leading dot and gap 1 after an about text, otherwise gap 2, and takes
// the Warning tone when the game is not working.
RowParts RomListModel::PartsOf(const Entry& entry) const {
    RowParts parts{{entry.text}};
    if (!entry.fullName.empty()) {
        parts.append({QString::fromUtf8(entry.fullName.data(),
                                        static_cast<qsizetype>(entry.fullName.size())),
                      RowPart::Tone::Dimmed});
    }
    const RowTexts texts = RowTextsOf(FactsOf(entry));
    if (!texts.about.empty()) {
        parts.append({QString::fromStdString(texts.about), RowPart::Tone::Dimmed, 2});
    }
    if (!texts.emulation.empty()) {
        const QString words = QString::fromStdString(texts.emulation);
        const RowPart::Tone tone =
            texts.notWorking ? RowPart::Tone::Warning : RowPart::Tone::Dimmed;
        if (texts.about.empty()) {
            parts.append({words, tone, 2});
        } else {
            parts.append({QStringLiteral("\u00b7 ") + words, tone, 1});
        }
    }
    return parts;
}

void RomListModel::Reset(std::vector<Entry> entries) {
    // Full names and the shown rows are rebuilt inside the reset, so no view sees entries without
    // their names.
    beginResetModel();
    m_entries = std::move(entries);
    NameEntries();
    m_shown = Passing();
    endResetModel();
}

// The indexes come out in ascending order, which the merges in ShowWhatPasses depend on.
std::vector<std::size_t> RomListModel::Passing() const {
    std::vector<std::size_t> shown;
    shown.reserve(m_entries.size());
    // Both views off, every entry passes: no need to ask what the emulator said of each.
    const bool all = m_options == ViewOptions();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (all || IsShown(FactsOf(m_entries[i]), m_options)) {
            shown.push_back(i);
        }
    }
    return shown;
}

void RomListModel::ShowWhatPasses() {
    std::vector<std::size_t> shown = Passing();
    // When nothing changes, the keys and the views are left untouched.
    if (shown == m_shown) {
        return;
    }
    m_keys.clear();
    MakeKeysSoon();
    // Rows that stay keep their place, their selection and the view's scrolling.
    std::size_t runs = 0;
    enum class Side { Both, Old, New } last = Side::Both;
    // This walks both ascending lists as a merge and counts each switch into a run of removed or
    // added rows. Old {0,1,2,3} against new {0,2,3,4} gives runs 2: one for 1 leaving and one for
    // 4 arriving.
    for (std::size_t a = 0, b = 0; a < m_shown.size() || b < shown.size();) {
        Side side = Side::Both;
        if (b == shown.size() || (a < m_shown.size() && m_shown[a] < shown[b])) {
            side = Side::Old;
            ++a;
        } else if (a == m_shown.size() || shown[b] < m_shown[a]) {
            side = Side::New;
            ++b;
        } else {
            ++a;
            ++b;
        }
        runs += side != Side::Both && side != last ? 1 : 0;
        last = side;
    }
    // Many scattered runs would send many signals, so one reset replaces them all.
    if (runs > kMostRunsMoved) {
        beginResetModel();
        m_shown = std::move(shown);
        endResetModel();
        return;
    }
    std::size_t row = 0;
    std::size_t next = 0;
    // Here row indexes m_shown while it is being edited, and next indexes shown. For old {0,1,2,3}
    // and new {0,2,3,4}, row 1 is removed without moving row, then 4 is inserted at row 3, after
    // which m_shown equals shown.
    while (row < m_shown.size() || next < shown.size()) {
        if (row < m_shown.size() && (next == shown.size() || m_shown[row] < shown[next])) {
            std::size_t end = row;
            while (end < m_shown.size() && (next == shown.size() || m_shown[end] < shown[next])) {
                ++end;
            }
            // Each begin/end pair covers exactly one contiguous run, so the views can move their
            // persistent indexes and selection correctly.
            beginRemoveRows({}, static_cast<int>(row), static_cast<int>(end) - 1);
            m_shown.erase(m_shown.begin() + static_cast<long>(row),
                          m_shown.begin() + static_cast<long>(end));
            endRemoveRows();
        } else if (next < shown.size() && (row == m_shown.size() || shown[next] < m_shown[row])) {
            std::size_t end = next;
            while (end < shown.size() && (row == m_shown.size() || shown[end] < m_shown[row])) {
                ++end;
            }
            beginInsertRows({}, static_cast<int>(row), static_cast<int>(row + end - next) - 1);
            m_shown.insert(m_shown.begin() + static_cast<long>(row),
                           shown.begin() + static_cast<long>(next),
                           shown.begin() + static_cast<long>(end));
            endInsertRows();
            row += end - next;
            next = end;
        } else {
            ++row;
            ++next;
        }
    }
}

// Made once the event loop is idle again, so the first key the user types finds them ready.
void RomListModel::MakeKeysSoon() {
    if (!m_keysScheduled) {
        // The flag folds any number of calls made in one pass of the event loop into a single
        // build.
        m_keysScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_keysScheduled = false;
            Keys();
        });
    }
}

int RomListModel::RowOf(const std::string& bytes) const {
    // The search runs only over shown rows and compares raw file-name bytes, so a hidden entry
    // gives -1, as a missing one does.
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        if (m_entries[m_shown[row]].bytes == bytes) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::vector<std::string> RomListModel::AllNames() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    // Every entry is included, in m_entries order, whatever the view options hide.
    for (const Entry& entry : m_entries) {
        names.push_back(entry.bytes);
    }
    return names;
}

void RomListModel::SetFacts(GameFacts facts) {
    const bool renamed = facts.Catalogue() != m_facts.Catalogue();
    m_facts = std::move(facts);
    // Full names are looked up again only when the catalogue has changed.
    if (renamed) {
        NameEntries();
    }
    ShowWhatPasses();
    if (rowCount() > 0) {
        // Marks, parts and tooltips may change even on rows that stay, so every row is repainted.
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

void RomListModel::SetViewOptions(const ViewOptions& options) {
    m_options = options;
    ShowWhatPasses();
}

void RomListModel::NameEntries() {
    m_keys.clear();
    MakeKeysSoon();
    const GameCatalogue* catalogue = m_facts.Catalogue().get();
    for (Entry& entry : m_entries) {
        // With no catalogue, every full name is empty. The views point into the catalogue that
        // m_facts holds.
        entry.fullName = catalogue != nullptr ? catalogue->FullNameOf(entry.bytes, m_codePage)
                                              : std::string_view();
    }
}

// A name is found by what the list shows of it, among the rows shown.
const std::vector<TypeAheadKeys>& RomListModel::Keys() {
    // A size that does not match m_shown means the keys were cleared or are stale, so they are
    // rebuilt in step with the shown rows, one per row.
    if (m_keys.size() != m_shown.size()) {
        m_keys.clear();
        m_keys.reserve(m_shown.size());
        for (std::size_t i : m_shown) {
            const Entry& entry = m_entries[i];
            m_keys.push_back({FoldedForSearch(entry.text), FoldedForSearch(entry.fullName)});
        }
    }
    return m_keys;
}

}  // namespace velmora::qt
