// The whole program from start-up: first start, the path setup dialog, About and the ways out.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <fstream>

#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/qt_services.h"
#include "qt_test_support.h"
#include "ui/velmora_dlg.h"

namespace velmora::qt::testing {
namespace {

using ProgramTest = QtFixture;

// True when any visible top-level widget carries the main window's title.
bool MainWindowVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QLatin1String(kMainTitle)) {
            return true;
        }
    }
    return false;
}

// The entries currently shown in the ROM list named IDC_ROMLIST.
QStringList ListedRoms(QWidget* window) {
    return Find<QtRomList>(window, "IDC_ROMLIST")->Texts();
}

// Runs the program; returns the ROM list as it starts, and after an OK of the path setup
// dialog in which nothing was edited.
std::pair<QStringList, QStringList> ListedBeforeAndAfterAnUneditedOk() {
    QStringList before;
    QStringList after;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  before = ListedRoms(window);
                  TriggerLater(window, "ID_FILE_SETUPPATHS");
              })
        .Then(kSetupTitle, [](QWidget* dialog) { Find<QPushButton>(dialog, "IDOK")->click(); })
        .Then(kMainTitle, [&](QWidget* window) {
            after = ListedRoms(window);
            window->close();
        });
    // The steps expect the main window, then the path setup dialog, then the main window again.
    // The lists are read at the first and last of these.
    script.RunProgram();
    return {before, after};
}

void FillPathSetup(QWidget* dialog, const QString& mame, const QString& roms,
                   const QString& options) {
    Find<QLineEdit>(dialog, "IDC_MAMEPATH")->setText(mame);
    Find<QLineEdit>(dialog, "IDC_ROMPATH")->setText(roms);
    Find<QLineEdit>(dialog, "IDC_MAMEOPTIONS")->setText(options);
}

// No settings exist, so the path setup dialog must appear before the main window. OK must be the
// default button and hold the focus. The dialog stays on top and has no close button.
TEST_F(ProgramTest, FirstStartAsksForPathsBeforeTheMainWindowAndOkStoresThem) {
    const QString roms = MakeRomFolder(Scratch("roms"));
    ModalScript script;
    script
        .Then(kSetupTitle,
              [&](QWidget* dialog) {
                  EXPECT_FALSE(MainWindowVisible());
                  auto* ok = Find<QPushButton>(dialog, "IDOK");
                  EXPECT_TRUE(ok->isDefault());
                  EXPECT_EQ(dialog->focusWidget(), ok);
                  EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
                  FillPathSetup(dialog, "/opt/mame/mame", roms, "-window -skip_gameinfo");
                  ok->click();
              })
        .Then(kMainTitle, [&](QWidget* window) {
            // The list shows the three entries from the folder just entered, in sorted order.
            // Focus is on the list, and the output pane is read-only.
            EXPECT_EQ(ListedRoms(window), QStringList({"galaga.zip", "pacman.zip", "readme.txt"}));
            EXPECT_EQ(window->focusWidget(), Find<QWidget>(window, "IDC_ROMLIST"));
            EXPECT_TRUE(Find<QtOutputPane>(window, "IDC_OUTPUT")->IsReadOnly());
            Press(window->focusWidget(), Qt::Key_Escape);
        });
    script.RunProgram();

    // The values are read back from the user's INI file to show that OK stored all three.
    QSettings stored(UserConfigFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("MamePath").toString(), "/opt/mame/mame");
    EXPECT_EQ(stored.value("RomPath").toString(), roms);
    EXPECT_EQ(stored.value("MameOptions").toString(), "-window -skip_gameinfo");
}

// The fields are filled and then cancelled. The list must stay empty, and no user settings file
// may be created.
TEST_F(ProgramTest, CancelAtFirstStartLeavesAnEmptyListAndWritesNothing) {
    MakeRomFolder(Scratch("roms"));
    ModalScript script;
    script
        .Then(kSetupTitle,
              [&](QWidget* dialog) {
                  FillPathSetup(dialog, "/opt/mame/mame", Scratch("roms"), "");
                  Find<QPushButton>(dialog, "IDCANCEL")->click();
              })
        .Then(kMainTitle, [](QWidget* window) {
            EXPECT_TRUE(ListedRoms(window).isEmpty());
            window->close();
        });
    script.RunProgram();
    EXPECT_FALSE(QFile::exists(UserConfigFile()));
}

// The user's own file serves first; the machine-wide one when the user has none.
TEST_F(ProgramTest, StoredSettingsFillTheListWithoutAsking) {
    // The first pass writes only the machine-wide file. The second also writes the user's file.
    // Both times the main window opens directly with the three ROM entries and no setup dialog.
    for (const QString& file : {SystemConfigFile(), UserConfigFile()}) {
        WriteSettings(file, {"RomPath=" + MakeRomFolder(Scratch("roms")),
                             "MamePath=/usr/games/mame", "MameOptions="});
        ModalScript script;
        script.Then(kMainTitle, [](QWidget* window) {
            EXPECT_EQ(ListedRoms(window).size(), 3);
            Press(window, Qt::Key_Escape);
        });
        script.RunProgram();
    }
}

// The ROM list is read from where the program was started, however often it is refreshed.
TEST_F(ProgramTest, ARelativeRomPathKeepsItsMeaningAfterAnOk) {
    // The nested drifted.zip would be listed only if the relative "roms" were resolved inside the
    // ROM folder instead of from the starting directory.
    MakeRomFolder(Scratch("roms"));
    WriteFile(Scratch("roms/roms/drifted.zip"), "rom");
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Scratch("")));
    WriteSettings(UserConfigFile(), {"RomPath=roms", "MamePath=/usr/games/mame", "MameOptions="});
    const auto [before, after] = ListedBeforeAndAfterAnUneditedOk();
    // Restored before the checks, so later tests run from the usual directory.
    QDir::setCurrent(startedIn);
    const QStringList roms = {"galaga.zip", "pacman.zip", "readme.txt"};
    EXPECT_EQ(before, roms);
    EXPECT_EQ(after, roms);
}

// Raw bytes name the ROM folder; OK without an edit keeps them, so the list still fills.
TEST_F(ProgramTest, APathThatIsNotUtf8SurvivesTheDialogUnedited) {
    // The folder name ends in a byte that is not valid UTF-8, so the setting can only be kept as
    // raw bytes.
    const QString roms = Scratch("roms");
    const QByteArray romBytes = QFile::encodeName(roms) + "/r\xff";
    // QString cannot name such a folder; the file system's own calls can.
    ASSERT_TRUE(QDir().mkpath(roms));
    // The POSIX mkdir takes the raw bytes, and the files inside are created the same way.
    ASSERT_EQ(::mkdir(romBytes.constData(), 0755), 0);
    for (const char* name : {"pacman.zip", "galaga.zip"}) {
        ASSERT_TRUE(std::ofstream((romBytes + "/" + name).toStdString()).good());
    }
    WriteFile(UserConfigFile(),
              "[General]\nRomPath=" + romBytes + "\nMamePath=/usr/games/mame\nMameOptions=\n");
    MessageRecorder messages;
    const auto [before, after] = ListedBeforeAndAfterAnUneditedOk();
    // No message box may appear, and the list must fill both before and after the OK.
    EXPECT_EQ(messages.texts, QStringList());
    EXPECT_EQ(before, QStringList({"galaga.zip", "pacman.zip"}));
    EXPECT_EQ(after, before);
    // The stored RomPath is read back through the program's own settings store. It must still be
    // the original bytes after OK.
    IniFileSettingsStore store(StandardSettingsDirectories());
    std::unique_ptr<SettingsHandle> key =
        store.OpenForReading(LocationOfKeyPath("Software\\Tarnwick\\Velmora"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->QueryValues({"RomPath"})[0], romBytes.toStdString());
}

// A section the program does not own, with a line no INI reader understands, is kept, and a
// save that worked says nothing.
TEST_F(ProgramTest, SavingKeepsWhatElseTheFileHoldsAndReportsNoFalseFailure) {
    // The section comes after the program's own keys and holds a line with no '='. It must be left
    // at the end of the file, byte for byte.
    const QByteArray other = "\n[Other]\njunk\nkey=value\n";
    WriteFile(UserConfigFile(), "[General]\nRomPath=" + QFile::encodeName(Scratch("roms")) +
                                    "\nMamePath=/usr/games/mame\nMameOptions=-old\n" + other);
    MakeRomFolder(Scratch("roms"));
    MessageRecorder messages;
    ModalScript script;
    script.Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_FILE_SETUPPATHS"); })
        .Then(kSetupTitle,
              [](QWidget* dialog) {
                  Find<QLineEdit>(dialog, "IDC_MAMEOPTIONS")->setText("-new");
                  Find<QPushButton>(dialog, "IDOK")->click();
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    EXPECT_EQ(messages.texts, QStringList());
    QFile file(UserConfigFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Only MameOptions was edited; its new value must be saved as its own line.
    EXPECT_TRUE(saved.contains("\nMameOptions=-new\n")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(other)) << saved.toStdString();
}

// Hand-edited options are the text they show, whatever commas or semicolons they hold.
TEST_F(ProgramTest, HandEditedOptionsReachTheDialogAsWritten) {
    // Commas, semicolons and quotes in the stored value must reach the dialog unchanged. The
    // dialog must show exactly the text after "MameOptions=".
    for (const char* options : {"-a 1, -b 2 ,-c", "-a ; -b", "-state \"my slot\""}) {
        SCOPED_TRACE(options);
        WriteFile(UserConfigFile(),
                  QByteArray("[General]\nRomPath=\nMamePath=/usr/games/mame\nMameOptions=") +
                      options + "\n");
        QString shown;
        ModalScript script;
        script.Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_FILE_SETUPPATHS"); })
            .Then(kSetupTitle,
                  [&](QWidget* dialog) {
                      shown = Find<QLineEdit>(dialog, "IDC_MAMEOPTIONS")->text();
                      Find<QPushButton>(dialog, "IDCANCEL")->click();
                  })
            .Then(kMainTitle, [](QWidget* window) { window->close(); });
        script.RunProgram();
        EXPECT_EQ(shown, QString::fromUtf8(options));
    }
}

// Every way out of the main window ends the program; none of them launches the selection.
TEST_F(ProgramTest, EnterEscapeExitAndTheCloseBoxEndTheProgramWithoutLaunching) {
    // The fake emulator script exits with an error when asked for -listfull. Any other run creates
    // the marker file, so the marker exists only if something was launched.
    const QString marker = Scratch("launched");
    // Asked only for its catalogue, the emulator answers nothing; only a launch marks.
    MakeExecutable(Scratch("mame"), "#!/bin/sh\n[ \"$1\" = -listfull ] && exit 1\ntouch '" +
                                        marker.toLocal8Bit() + "'\n");
    WriteSettings(UserConfigFile(), {"RomPath=" + MakeRomFolder(Scratch("roms")),
                                     "MamePath=" + Scratch("mame"), "MameOptions="});
    const struct {
        const char* name;
        std::function<void(QWidget* window)> leave;
    } ways[] = {
        {"Enter on the list",
         [](QWidget* w) { Press(Find<QWidget>(w, "IDC_ROMLIST"), Qt::Key_Return); }},
        {"keypad Enter on the list",
         [](QWidget* w) {
             QTest::keyClick(Find<QWidget>(w, "IDC_ROMLIST"), Qt::Key_Enter, Qt::KeypadModifier);
         }},
        {"Escape on the list",
         [](QWidget* w) { Press(Find<QWidget>(w, "IDC_ROMLIST"), Qt::Key_Escape); }},
        {"Enter on the pane",
         [](QWidget* w) { Press(Find<QWidget>(w, "IDC_OUTPUT"), Qt::Key_Return); }},
        {"Escape on the pane",
         [](QWidget* w) { Press(Find<QWidget>(w, "IDC_OUTPUT"), Qt::Key_Escape); }},
        {"File > Exit", [](QWidget* w) { TriggerLater(w, "ID_FILE_EXIT"); }},
        {"the close box", [](QWidget* w) { w->close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ModalScript script;
        script.Then(kMainTitle, [&](QWidget* window) {
            auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
            // A ROM is selected first, so a launch would have something to start.
            list->setCurrentIndex(list->model()->index(1, 0));
            ASSERT_EQ(list->GetCurSel(), 1);
            way.leave(window);
        });
        script.RunProgram();
    }
    // Checked once after all seven ways: none may have run the emulator.
    EXPECT_FALSE(QFile::exists(marker));
}

// About is opened twice. Both times it must show the same version line with its OK button focused.
TEST_F(ProgramTest, AboutShowsTheSameVersionLineEachTime) {
    WriteSettings(UserConfigFile(), {"RomPath=", "MamePath=", "MameOptions="});
    QStringList shown;
    auto readAndClose = [&](QWidget* about) {
        shown << Find<QLabel>(about, "IDC_VERSION")->text();
        auto* ok = Find<QPushButton>(about, "IDOK");
        EXPECT_EQ(about->focusWidget(), ok);
        ok->click();
    };
    ModalScript script;
    script.Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_HELP_ABOUT"); })
        .Then(kAboutTitle, readAndClose)
        .Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_HELP_ABOUT"); })
        .Then(kAboutTitle, [&](QWidget* about) { readAndClose(about); })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    EXPECT_EQ(shown, QStringList({"Velmora Version 1.0 Release Candidate 2",
                                  "Velmora Version 1.0 Release Candidate 2"}));
}

// The values entered still apply when they cannot be stored, and the user is told.
TEST_F(ProgramTest, UnwritableConfigurationShowsAMessageAndTheValuesStillApply) {
    // A file sits where the configuration folder should be, so saving must fail.
    WriteFile(m_config.filePath("Tarnwick"), "a file where the folder should be");
    const QString roms = MakeRomFolder(Scratch("roms"));
    QString message;
    ModalScript script;
    script
        .Then(kSetupTitle,
              [&](QWidget* dialog) {
                  FillPathSetup(dialog, "/opt/mame/mame", roms, "");
                  Find<QPushButton>(dialog, "IDOK")->click();
              })
        .Then(MessageBoxTitle(),
              [&](QWidget* box) {
                  auto* messageBox = qobject_cast<QMessageBox*>(box);
                  ASSERT_NE(messageBox, nullptr);
                  message = messageBox->text();
                  // The failure is reported as a warning, with the standard not-saved text checked
                  // below.
                  EXPECT_EQ(messageBox->icon(), QMessageBox::Warning);
                  messageBox->button(QMessageBox::Ok)->click();
              })
        .Then(kMainTitle, [](QWidget* window) {
            // The entered ROM folder still fills the list, although it could not be stored.
            EXPECT_EQ(ListedRoms(window).size(), 3);
            window->close();
        });
    script.RunProgram();
    EXPECT_EQ(message, kSettingsNotSavedText);
}

}  // namespace
}  // namespace velmora::qt::testing
