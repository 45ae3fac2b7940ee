// The ROM list: a sorted, single-selection list of the ROM directory's file names.
#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/rom_list_model.h"
#include "text/code_page.h"
#include "ui/game_catalogue.h"
#include "ui/game_facts.h"
#include "ui/rom_list.h"
#include "ui/type_ahead.h"

class QLabel;

namespace velmora::qt {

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
