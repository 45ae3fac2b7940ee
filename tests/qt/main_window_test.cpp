// What the Linux main window adds: its menu's added entries, Refresh, and a ROM folder that
// cannot be read.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "platform/qt/main_menu.h"
#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

using MainWindowTest = QtFixture;

// Each pop-up as "text|shortcut" of its entries, "-" for a separator.
QStringList Entries(const QMenuBar& menuBar, const QString& popup) {
    QStringList entries;
    for (QAction* top : menuBar.actions()) {
        if (top->text() != popup || top->menu() == nullptr) {
            continue;
        }
        for (QAction* entry : top->menu()->actions()) {
            entries << (entry->isSeparator()
                            ? QStringLiteral("-")
                            : entry->text() + '|' + entry->shortcut().toString() +
                                  (entry->isCheckable() ? QStringLiteral("|check") : QString()));
        }
    }
    return entries;
}

QStringList Popups(const QMenuBar& menuBar) {
    QStringList popups;
    for (QAction* top : menuBar.actions()) {
        popups << top->text();
    }
    return popups;
}

TEST_F(MainWindowTest, TheMenuHasTheTemplatesEntriesAndRefreshAndTheGuide) {
    WriteSettings(UserConfigFile(), {"RomPath=", "MamePath=", "MameOptions="});
    ModalScript script;
    script.Then(kMainTitle, [](QWidget* window) {
        const QMenuBar* menuBar = window->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        EXPECT_EQ(Popups(*menuBar), QStringList({"&File", "&View", "&Help"}));
        EXPECT_EQ(Entries(*menuBar, "&File"),
                  QStringList({"Setup Mame &Paths|", "&Refresh|F5", "-", "E&xit|"}));
        EXPECT_EQ(Entries(*menuBar, "&View"),
                  QStringList({"Only Games That &Run||check", "Hide &Clones||check"}));
        EXPECT_EQ(Entries(*menuBar, "&Help"), QStringList({"&User Guide|F1", "-", "&About|"}));
        window->close();
    });
    script.RunProgram();
}

// A pop-up that the menu does not have stands before Help; entries go where they are told,
// give their commands, and may carry a check mark.
TEST_F(MainWindowTest, AdditionsGoWhereTheyAreToldAndGiveTheirCommands) {
    const std::vector<MenuPopup> menu = {
        {"&File", {{"&Open", 1, "ID_OPEN"}, {nullptr, 0, ""}, {"E&xit", 2, "ID_EXIT"}}},
        {"&Help", {{"&About", 3, "ID_ABOUT"}}},
    };
    const std::vector<MenuAddition> additions = {
        {"&File", 1, {{"&Refresh", 10, "ID_REFRESH", "F5"}}},
        {"&File", 2, {{nullptr, 0, ""}, {"&Last", 11, "ID_LAST"}}},
        {"&View",
         0,
         {{"&Only These", 12, "ID_ONLY", "", true}, {"&Hide Those", 13, "ID_HIDE", "", true}}},
        {"&Help", 0, {{"&Guide", 14, "ID_GUIDE", "F1"}, {nullptr, 0, ""}}},
    };
    QMenuBar menuBar;
    std::vector<unsigned> given;
    const std::map<unsigned, QAction*> commands =
        BuildMainMenu(menuBar, menu, additions, [&given](unsigned id) { given.push_back(id); });
    EXPECT_EQ(Popups(menuBar), QStringList({"&File", "&View", "&Help"}));
    EXPECT_EQ(Entries(menuBar, "&File"),
              QStringList({"&Open|", "&Refresh|F5", "-", "E&xit|", "-", "&Last|"}));
    EXPECT_EQ(Entries(menuBar, "&View"), QStringList({"&Only These||check", "&Hide Those||check"}));
    EXPECT_EQ(Entries(menuBar, "&Help"), QStringList({"&Guide|F1", "-", "&About|"}));
    for (const unsigned id : {12u, 10u, 3u}) {
        commands.at(id)->trigger();
    }
    EXPECT_EQ(given, (std::vector<unsigned>{12, 10, 3}));
    EXPECT_EQ(commands.size(), 8u);
}

QStringList ListedRoms(QWidget* window) {
    return Find<QtRomList>(window, "IDC_ROMLIST")->Texts();
}

// What the list says in place of entries; empty when it says nothing.
QString Notice(QWidget* window) {
    auto* notice =
        Find<QtRomList>(window, "IDC_ROMLIST")->viewport()->findChild<QLabel*>("listNotice");
    return notice != nullptr && notice->isVisible() ? notice->text() : QString();
}

// Selects pacman.zip, the second file of MakeRomFolder's folder, and returns the list.
QtRomList* SelectPacman(QWidget* window) {
    auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
    list->setCurrentIndex(list->model()->index(1, 0));
    return list;
}

std::string Selected(const QtRomList* list) {
    return list->GetCurSel() < 0 ? std::string() : list->GetText(list->GetCurSel());
}

void PressF5(QWidget* window) {
    Press(Find<QWidget>(window, "IDC_ROMLIST"), Qt::Key_F5);
}

// F5 and File > Refresh read the folder again, as an OK of the path setup dialog does, and the
// selection stays on its file.
TEST_F(MainWindowTest, RefreshPicksUpNewFilesAndKeepsTheSelection) {
    const QString roms = MakeRomFolder(Scratch("roms"));
    WriteSettings(UserConfigFile(), {"RomPath=" + roms, "MamePath=", "MameOptions="});
    QStringList afterF5;
    QStringList afterMenu;
    std::string selected;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  QtRomList* list = SelectPacman(window);
                  WriteFile(roms + "/dkong.zip", "");
                  PressF5(window);
                  afterF5 = ListedRoms(window);
                  selected = Selected(list);
                  QFile::remove(roms + "/readme.txt");
                  TriggerLater(window, "ID_FILE_REFRESH");
              })
        .Then(kMainTitle, [&](QWidget* window) {
            afterMenu = ListedRoms(window);
            window->close();
        });
    MessageRecorder messages;
    script.RunProgram();
    EXPECT_EQ(afterF5, QStringList({"dkong.zip", "galaga.zip", "pacman.zip", "readme.txt"}));
    EXPECT_EQ(selected, "pacman.zip");
    EXPECT_EQ(afterMenu, QStringList({"dkong.zip", "galaga.zip", "pacman.zip"}));
    EXPECT_EQ(messages.texts, QStringList());
}

// A folder that cannot be read empties the list, which says why; no message box, since it may
// be so at every start. Once it can be read again, Refresh fills the list.
TEST_F(MainWindowTest, AnUnreadableRomFolderIsSaidInTheEmptiedList) {
    const QString roms = Scratch("roms");
    WriteSettings(UserConfigFile(), {"RomPath=" + roms, "MamePath=", "MameOptions="});
    QStringList notices;
    QList<int> counts;
    ModalScript script;
    script.Then(kMainTitle, [&](QWidget* window) {
        const auto look = [&] {
            notices << Notice(window);
            counts << ListedRoms(window).size();
        };
        look();  // at start-up: missing
        MakeRomFolder(roms);
        PressF5(window);
        look();
        QDir(roms).removeRecursively();  // removed while the list shows its files
        PressF5(window);
        look();
        WriteFile(roms, "a file where the folder was");
        PressF5(window);
        look();
        window->close();
    });
    MessageRecorder messages;
    script.RunProgram();
    EXPECT_EQ(
        notices,
        QStringList({"The ROM folder " + roms + " cannot be read: No such file or directory.", "",
                     "The ROM folder " + roms + " cannot be read: No such file or directory.",
                     "The ROM folder " + roms + " cannot be read: Not a directory."}));
    EXPECT_EQ(counts, QList<int>({0, 3, 0, 0}));
    EXPECT_EQ(messages.texts, QStringList());
}

// Each way of closing the path setup dialog leaves the list with the focus, also when the focus
// was in the pane, and the list's selection on the same file while it is still there.
TEST_F(MainWindowTest, TheListHasTheFocusAndItsSelectionAfterThePathSetupDialog) {
    const QString roms = MakeRomFolder(Scratch("roms"));
    const struct {
        const char* name;
        const char* emulator;  // empty: a double-click asks for it first
        std::function<void(QWidget* setup)> close;
        const char* selected;
    } ways[] = {
        {"OK", "/usr/games/mame", [](QWidget* s) { Find<QPushButton>(s, "IDOK")->click(); },
         "pacman.zip"},
        {"Cancel", "/usr/games/mame", [](QWidget* s) { Find<QPushButton>(s, "IDCANCEL")->click(); },
         "pacman.zip"},
        {"Escape", "/usr/games/mame", [](QWidget* s) { Press(s, Qt::Key_Escape); }, "pacman.zip"},
        {"Enter, once the selected file is gone", "/usr/games/mame",
         [&](QWidget* s) {
             QFile::remove(roms + "/pacman.zip");
             Press(Find<QWidget>(s, "IDOK"), Qt::Key_Return);
         },
         ""},
        {"OK after the message that asks for the emulator", "",
         [&](QWidget* s) {
             Find<QLineEdit>(s, "IDC_MAMEPATH")->setText("/usr/games/mame");
             Find<QPushButton>(s, "IDOK")->click();
         },
         "pacman.zip"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        WriteFile(roms + "/pacman.zip", "rom");
        WriteSettings(UserConfigFile(),
                      {"RomPath=" + roms, "MamePath=" + QString(way.emulator), "MameOptions="});
        QString focus;
        std::string selected;
        MessageRecorder messages;
        ModalScript script;
        script
            .Then(kMainTitle,
                  [&](QWidget* window) {
                      QtRomList* list = SelectPacman(window);
                      Find<QWidget>(window, "IDC_OUTPUT")->setFocus();
                      if (*way.emulator == '\0') {
                          Later([list] {
                              const QRect row = list->visualRect(list->model()->index(1, 0));
                              QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                                 row.center());
                          });
                      } else {
                          TriggerLater(window, "ID_FILE_SETUPPATHS");
                      }
                  })
            .Then(kSetupTitle, way.close)
            .Then(kMainTitle, [&](QWidget* window) {
                focus = window->focusWidget() != nullptr ? window->focusWidget()->objectName()
                                                         : QString();
                selected = Selected(Find<QtRomList>(window, "IDC_ROMLIST"));
                window->close();
            });
        script.RunProgram();
        EXPECT_EQ(focus, "IDC_ROMLIST");
        EXPECT_EQ(selected, way.selected);
    }
}

}  // namespace
}  // namespace velmora::qt::testing
