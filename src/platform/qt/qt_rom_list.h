// The ROM list: a sorted, single-selection list of the ROM directory's file names.
#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QListView>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/row_parts.h"
#include "text/code_page.h"
#include "ui/game_catalogue.h"
#include "ui/game_facts.h"
#include "ui/rom_list.h"
#include "ui/type_ahead.h"

class QLabel;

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

class QtRomList : public QListView, public RomList {
    Q_OBJECT

public:
    explicit QtRomList(QWidget* parent = nullptr);

    int GetCurSel() const override;
    std::string GetText(int index) const override;
    DirListResult DirList(const std::string& directory) override;
    void SelectEntry(const std::string& text) override;
    void ShowListingFailure(std::string_view text) override;
    void SetViewOptions(const ViewOptions& options) override;

    int Count() const { return m_model->rowCount(); }
    // Shows the full names of catalogue beside the file names; null shows file names only.
    void SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue);
    // Shows what the emulator said of each entry; empty facts show the plain list of files.
    void SetFacts(GameFacts facts);
    // How far the check of the sets has come, in the list's corner; empty text shows nothing.
    void ShowChecking(const QString& text);
    // The file names of every entry, whether the view options show it or not.
    std::vector<std::string> AllNames() const { return m_model->AllNames(); }
    // Words shown in the list, over its top, until they are set again; empty shows none. A
    // listing that works takes them away.
    void SetNotice(const QString& text);
    // Told each directory that has been listed.
    std::function<void(const std::string& directory)> onListed;
    QStringList Texts() const;

    void keyboardSearch(const QString& search) override;
    // Selects the next entry that matches what was typed last; F3 does the same.
    void FindNext();

signals:
    // A double-click on an entry, which it has selected.
    void EntryDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<std::size_t> Current() const;
    void ShowFound(const TypeAhead::Answer& answer);
    void PlaceHint();
    void PlaceNotice();
    void PlaceChecking();
    void EndSearch();
    // Runs change, which may drop rows, keeping the selected entry selected if it stays.
    template <typename Change>
    void KeepingSelection(Change change);

    RomListModel* m_model;
    TypeAhead m_typeAhead;
    QElapsedTimer m_sinceTyped;
    QTimer m_searchEnds;
    QLabel* m_hint = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_checking = nullptr;
};

}  // namespace velmora::qt
