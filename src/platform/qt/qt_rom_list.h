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
#include "ui/rom_list.h"
#include "ui/type_ahead.h"

class QLabel;

namespace velmora::qt {

// Holds each name twice: the file system's bytes, which a launch needs unchanged, and the
// text shown, in which no two names look alike; with the game's full name where the emulator
// knows it.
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
    const Entry& At(int row) const { return m_entries[static_cast<std::size_t>(row)]; }
    // The row whose entry has these bytes; -1 when none has.
    int RowOf(const std::string& bytes) const;
    // Fills in the full names from catalogue now and at each reset; null clears them.
    void SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue);
    // What type-ahead compares, one for each entry; made when the event loop is next idle, or
    // when first asked for before that.
    const std::vector<TypeAheadKeys>& Keys();

private:
    void NameEntries();
    void MakeKeysSoon();
    // What the entry's row shows, in order.
    RowParts PartsOf(const Entry& entry) const;

    std::vector<Entry> m_entries;
    std::vector<TypeAheadKeys> m_keys;  // empty until made after a change
    bool m_keysScheduled = false;
    std::shared_ptr<const GameCatalogue> m_catalogue;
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

    int Count() const { return m_model->rowCount(); }
    // Shows the full names of catalogue beside the file names; null shows file names only.
    void SetCatalogue(std::shared_ptr<const GameCatalogue> catalogue);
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
    void EndSearch();

    RomListModel* m_model;
    TypeAhead m_typeAhead;
    QElapsedTimer m_sinceTyped;
    QTimer m_searchEnds;
    QLabel* m_hint = nullptr;
    QLabel* m_notice = nullptr;
};

}  // namespace velmora::qt
