// The games' full names beside the file names, from the real emulator, and type-ahead on them.
#include <unistd.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/qt/qt_game_checks.h"
#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

// The test below skips itself when nothing executable is at this path, so it runs only where the
// emulator is installed.
constexpr char kMame[] = "/usr/games/mame";

using GameNamesTest = QtFixture;

// Reads the full name that the list's model keeps for a row under kFullNameRole; an empty string
// means the emulator gave no name for that file, as the first test expects for readme.txt and
// zz-unknown.zip.
QString FullNameAt(QtRomList* list, int row) {
    return list->model()->index(row, 0).data(RomListModel::kFullNameRole).toString();
}

TEST_F(GameNamesTest, TheRealEmulatorNamesTheGamesAndTypingFindsThem) {
    if (::access(kMame, X_OK) != 0) {
        GTEST_SKIP() << kMame << " is not installed (Debian package \"mame\")";
    }
    const QString roms = Scratch("roms");
    // Rows come in file-name order: pacman.zip, readme.txt, sf2.zip, zz-unknown.zip. The expected
    // names therefore fill rows 0 and 2 only.
    for (const char* file : {"sf2.zip", "pacman.zip", "readme.txt", "zz-unknown.zip"}) {
        WriteFile(roms + '/' + file, "");
    }
    WriteSettings(UserConfigFile(),
                  {"RomPath=" + roms, "MamePath=" + QString(kMame), "MameOptions="});
    QStringList fullNames;
    QString selected;
    QString hint;
    ModalScript script;
    script.Then(kMainTitle, [&](QWidget* window) {
        auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
        // Names arrive after the window is shown, so the test waits up to 20 seconds for row 0 to
        // get its name before it reads any row.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !FullNameAt(list, 0).isEmpty(); }, 20000));
        for (int row = 0; row < list->Count(); ++row) {
            fullNames << FullNameAt(list, row);
        }
        // "street" is in no file name, so selecting sf2.zip shows that type-ahead matches full
        // names, while GetText still returns the file name.
        QTest::keyClicks(list, "street");
        selected = QString::fromStdString(list->GetText(list->GetCurSel()));
        auto* shown = list->viewport()->findChild<QLabel*>("searchHint");
        hint = shown != nullptr && shown->isVisible() ? shown->text() : QString();
        Press(list, Qt::Key_Escape);
    });
    script.RunProgram();
    EXPECT_EQ(fullNames, QStringList({"Pac-Man (Midway)", "",
                                      "Street Fighter II: The World Warrior (World 910522)", ""}));
    EXPECT_EQ(selected, "sf2.zip");
    EXPECT_EQ(hint, "Find: street");
}

// An emulator that fails, answers something else or does not answer in time adds no names,
// and says nothing.
TEST_F(GameNamesTest, AnythingButAnAnswerLeavesTheFileNamesAlone) {
    // Each case gets a fresh QtGameChecks with a 300 ms limit. The 800 ms wait outlasts that
    // limit, so the sleeping script is checked after its time is up.
    const struct {
        const char* name;
        QByteArray script;
    } emulators[] = {
        {"fails", "#!/bin/sh\necho 'Name: Description:'; echo 'sf2 \"SF\"'; exit 3\n"},
        {"answers something else", "#!/bin/sh\necho 'Unknown option -listfull'\n"},
        {"never answers", "#!/bin/sh\nexec sleep 1000\n"},
        {"is not there", ""},
    };
    for (const auto& emulator : emulators) {
        SCOPED_TRACE(emulator.name);
        const QString path = Scratch(QString::fromLatin1(emulator.name));
        // The "is not there" case has an empty script, so no file is made at its path.
        if (!emulator.script.isEmpty()) {
            MakeExecutable(path, emulator.script);
        }
        QtGameChecks names(std::chrono::milliseconds(300));
        QSignalSpy changed(&names, &QtGameChecks::CatalogueChanged);
        names.Ask(path.toStdString());
        QTest::qWait(800);
        EXPECT_EQ(names.Catalogue(), nullptr);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(GameNamesTest, ANewQuestionDropsTheNamesOfTheOldEmulator) {
    const QString good = Scratch("good");
    // A header line, then "sf2" with a quoted description, which the list then shows as the full
    // name "SF II".
    MakeExecutable(good, "#!/bin/sh\nprintf 'Name:  Description:\\nsf2   \"SF II\"\\n'\n");
    QtGameChecks names;
    names.Ask(good.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return names.Catalogue() != nullptr; }, 5000));
    QtRomList list;
    list.SetCatalogue(names.Catalogue());
    WriteFile(Scratch("roms/sf2.zip"), "");
    ASSERT_TRUE(list.DirList(Scratch("roms").toStdString()));
    EXPECT_EQ(FullNameAt(&list, 0), "SF II");
    EXPECT_EQ(list.GetText(0), "sf2.zip");  // the launch still gets the file name

    // Connected only now, so the first catalogue was handed over by hand. Asking about a missing
    // program clears Catalogue before Ask returns, since it is checked with no wait. The signal
    // then empties the row's name.
    QObject::connect(&names, &QtGameChecks::CatalogueChanged, &list, &QtRomList::SetCatalogue);
    names.Ask(Scratch("missing").toStdString());
    EXPECT_EQ(names.Catalogue(), nullptr);
    EXPECT_EQ(FullNameAt(&list, 0), "");
}

}  // namespace
}  // namespace velmora::qt::testing
