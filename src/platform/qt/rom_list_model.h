// The ROM list's entries: every file of the folder, the rows the view options let through,
// and what each row shows.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/row_parts.h"
#include "text/code_page.h"
#include "ui/game_facts.h"
#include "ui/type_ahead.h"
#include "ui/view_options.h"

namespace velmora::qt {

// Holds each name twice: the file system's bytes, which a launch needs unchanged, and the
// text shown, in which no two names look alike; with what the emulator says of its game. Its
// rows are the entries the view options let through, in the order of all entries.
class RomListModel : public QAbstractListModel {
public:
    struct Entry {
        std::string bytes;
        QString text;
        std::string_view fullName;  // UTF-8 in the catalogue, which the model keeps
    };
    // The full name alone.
    static constexpr int kFullNameRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Reset(std::vector<Entry> entries);
    const Entry& At(int row) const { return m_entries[m_shown[static_cast<std::size_t>(row)]]; }
    // The row whose entry has these bytes; -1 when none has.
    int RowOf(const std::string& bytes) const;
    // The file names of every entry, shown or not.
    std::vector<std::string> AllNames() const;
    // Shows what facts say of each entry, now and at each reset: full names, marks, details.
    void SetFacts(GameFacts facts);
    void SetViewOptions(const ViewOptions& options);
    // What type-ahead compares, one for each row; made when the event loop is next idle, or
    // when first asked for before that.
    const std::vector<TypeAheadKeys>& Keys();

private:
    void NameEntries();
    void MakeKeysSoon();
    // The entries the options let through, ascending.
    std::vector<std::size_t> Passing() const;
    // Shows the entries the options let through, keeping the rows that stay.
    void ShowWhatPasses();
    EntryFacts FactsOf(const Entry& entry) const { return m_facts.Of(entry.bytes, m_codePage); }
    // What the entry's row shows, in order.
    RowParts PartsOf(const Entry& entry) const;

    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_shown;   // the entries shown, ascending
    std::vector<TypeAheadKeys> m_keys;  // empty until made after a change
    bool m_keysScheduled = false;
    GameFacts m_facts;
    ViewOptions m_options;
    LocaleCodePage m_codePage;
};

}  // namespace velmora::qt
