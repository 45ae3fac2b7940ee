// The ROM list: which files of a folder are listed, in what order, failed listings, and
// finding an entry by typing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <fstream>

#include "platform/qt/case_folding.h"
#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

using RomListTest = QtFixture;

TEST_F(RomListTest, ListsRegularFilesSortedIgnoringCase) {
    struct Case {
        const char* name;
        QStringList files;
        QStringList folders;
        QStringList expected;
    };
    const Case cases[] = {
        {"folders are left out",
         {"pacman.zip", "galaga.zip", "readme.txt"},
         {"samples"},
         {"galaga.zip", "pacman.zip", "readme.txt"}},
        {"case is ignored", {"B.zip", "a.zip", "C.zip"}, {}, {"a.zip", "B.zip", "C.zip"}},
        {"dot-files are left out", {".hidden.zip", "mk.zip"}, {".git"}, {"mk.zip"}},
        {"an empty folder", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Scratch(QString::fromLatin1(c.name));
        QDir().mkpath(folder);
        for (const QString& file : c.files) {
            WriteFile(folder + '/' + file, "rom");
        }
        for (const QString& sub : c.folders) {
            QDir().mkpath(folder + '/' + sub);
        }
        QtRomList list;
        EXPECT_TRUE(list.DirList(folder.toStdString()));
        EXPECT_EQ(list.Texts(), c.expected);
    }
}

TEST_F(RomListTest, SymbolicLinksCountOnlyWhenTheyLeadToAFile) {
    const QString folder = Scratch("roms");
    WriteFile(folder + "/real.zip", "rom");
    QDir().mkpath(Scratch("elsewhere"));
    QFile::link(folder + "/real.zip", folder + "/link.zip");
    QFile::link(Scratch("elsewhere"), folder + "/folderlink");
    QFile::link(Scratch("nothing-here"), folder + "/dangling.zip");
    QtRomList list;
    EXPECT_TRUE(list.DirList(folder.toStdString()));
    EXPECT_EQ(list.Texts(), QStringList({"link.zip", "real.zip"}));
}

TEST_F(RomListTest, RefreshReplacesTheEntriesAndClearsTheSelection) {
    const std::string roms = MakeRomFolder(Scratch("roms")).toStdString();
    const QString startedIn = QDir::currentPath();
    QtRomList list;
    std::vector<std::string> listed;
    list.onListed = [&listed](const std::string& directory) { listed.push_back(directory); };
    ASSERT_TRUE(list.DirList(roms));
    list.setCurrentIndex(list.model()->index(2, 0));
    ASSERT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetText(2), "readme.txt");

    for (const std::string& again : {roms, roms + "/"}) {
        EXPECT_TRUE(list.DirList(again));
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.GetCurSel(), -1);
    }
    // The pickers are told where the ROMs are; the process stays where it was, so a relative
    // ROM path keeps its meaning.
    EXPECT_EQ(listed, (std::vector<std::string>{roms, roms, roms + "/"}));
    EXPECT_EQ(QDir::currentPath(), startedIn);
}

TEST_F(RomListTest, AFolderThatCannotBeListedChangesNothing) {
    const std::string roms = MakeRomFolder(Scratch("roms")).toStdString();
    QtRomList list;
    ASSERT_TRUE(list.DirList(roms));
    int listings = 0;
    list.onListed = [&listings](const std::string&) { ++listings; };
    for (const std::string& bad : {Scratch("missing").toStdString(), roms + "/readme.txt"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(list.DirList(bad));
        EXPECT_EQ(list.Count(), 3);
    }
    EXPECT_EQ(listings, 0);
}

// Why a folder could not be listed, in the system's words, for the main window to say.
TEST_F(RomListTest, AFailedListingSaysWhy) {
    const QString roms = MakeRomFolder(Scratch("roms"));
    QtRomList list;
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {Scratch("missing").toStdString(), "No such file or directory"},
        {(roms + "/readme.txt").toStdString(), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const DirListResult result = list.DirList(c.path);
        EXPECT_FALSE(result.listed);
        EXPECT_EQ(result.reason, c.reason);
    }
    EXPECT_TRUE(list.DirList(roms.toStdString()).reason.empty());
}

// Said in place of the entries, it takes their place until a listing works again.
TEST_F(RomListTest, AListingFailureEmptiesTheListAndShowsItsWordsUntilTheNextListing) {
    const std::string roms = MakeRomFolder(Scratch("roms")).toStdString();
    QtRomList list;
    list.resize(400, 200);
    list.show();
    ASSERT_TRUE(list.DirList(roms));
    list.setCurrentIndex(list.model()->index(1, 0));
    list.ShowListingFailure("The ROM folder /x cannot be read: Permission denied.");
    auto* notice = list.viewport()->findChild<QLabel*>("listNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "The ROM folder /x cannot be read: Permission denied.");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
    ASSERT_TRUE(list.DirList(roms));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(RomListTest, SelectingByTextFindsTheExactFileOrNothing) {
    const std::string roms = MakeRomFolder(Scratch("roms")).toStdString();
    QtRomList list;
    ASSERT_TRUE(list.DirList(roms));
    list.SelectEntry("pacman.zip");
    EXPECT_EQ(list.GetCurSel(), 1);
    list.SelectEntry("pacman");  // not a file of the list: the selection stays
    EXPECT_EQ(list.GetCurSel(), 1);
}

// What is typed is matched as Qt folds case, so capitals of any script find their small
// letters; a name is found by what the list shows of it.
TEST_F(RomListTest, FoldingMakesCapitalsOfEveryScriptSmall) {
    const std::pair<QString, std::string> cases[] = {
        {"Street FIGHTER 2", "street fighter 2"},
        {"\u00c9T\u00c9 \u00d7", "\xc3\xa9t\xc3\xa9 \xc3\x97"},  // ÉTÉ ×: the sign stays
        {"\u0394\u0416\u0401", "\xce\xb4\xd0\xb6\xd1\x91"},      // ΔЖЁ
        {"\u0141\u00d3D\u0179",
         "\xc5\x82\xc3\xb3"
         "d\xc5\xba"},               // ŁÓDŹ
        {"\u20ac", "\xe2\x82\xac"},  // €, three bytes
        {"\\xFF.zip", "\\xff.zip"},  // a byte that is not UTF-8, as the list shows it
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(FoldedForSearch(text), folded) << text.toStdString();
        EXPECT_EQ(FoldedForSearch(text.toStdString()), folded) << text.toStdString();
    }
}

// A key that types character, as a keyboard of any layout sends it.
void TypeCharacter(QWidget& target, QChar character) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&target, &release);
}

// Keys typed into a real list, with a pause where a new text starts: each step's selection and
// the hint that says what is being looked for.
TEST_F(RomListTest, TypingAndF3StepThroughFileNamesThenFullNamesAndWrap) {
    const QString roms = Scratch("roms");
    const char* const files[] = {"1942.zip",   "dkong.zip",
                                 "galaga.zip", "pacland.zip",
                                 "pacman.zip", "sf2.zip",
                                 "sf2ce.zip",  "streets.zip",
                                 "lodz.zip",   "\xc5\xbc\xc3\xb3\xc5\x82w.zip"};  // żółw
    for (const char* file : files) {
        WriteFile(roms + '/' + QString::fromUtf8(file), "");
    }
    QtRomList list;
    list.resize(500, 300);
    list.show();
    ASSERT_TRUE(list.DirList(roms.toStdString()));
    list.SetCatalogue(std::make_shared<const GameCatalogue>(*GameCatalogue::Parse(
        "Name:     Description:\n"
        "dkong     \"Donkey Kong (US set 1)\"\n"
        "pacland   \"Pac-Land (World)\"\n"
        "pacman    \"Pac-Man (Midway)\"\n"
        "sf2       \"Street Fighter II: The World Warrior (World 910522)\"\n"
        "sf2ce     \"Street Fighter II': Champion Edition (street fighter 2' 920513 World)\"\n"
        "lodz      \"\xc5\x81\xc3\xb3"
        "d\xc5\xba Rally\"\n")));  // Łódź Rally

    struct Step {
        bool pause;        // a new text starts
        const char* keys;  // "F3" for the key itself
        const char* selected;
        const char* hint;
    };
    const Step steps[] = {
        {true, "F3", "", ""},  // nothing typed yet: nothing happens
        {true, "pac", "pacland.zip", "Find: pac"},
        {true, "F3", "pacman.zip", "Find: pac"},
        {true, "F3", "pacland.zip", "Find: pac"},  // no full name holds it besides: round
        {true, "pac", "pacman.zip", "Find: pac"},  // the same text typed again goes on
        {true, "street", "streets.zip", "Find: street"},
        {true, "F3", "sf2.zip", "Find: street"},  // then the full names that hold it
        {true, "F3", "sf2ce.zip", "Find: street"},
        {true, "F3", "streets.zip", "Find: street"},
        {true, "galag", "galaga.zip", "Find: galag"},
        {false, "x", "galaga.zip", "Find: galagx \u2014 no match"},
        {true, "F3", "galaga.zip", "Find: galagx \u2014 no match"},
        {true,
         "\xc5\x81\xc3\x93"
         "D\xc5\xb9",
         "lodz.zip",
         "Find: \xc5\x81\xc3\x93"
         "D\xc5\xb9"},  // ŁÓDŹ
        {true, "\xc5\xbb\xc3\x93", "\xc5\xbc\xc3\xb3\xc5\x82w.zip",
         "Find: \xc5\xbb\xc3\x93"},  // ŻÓ
    };
    const int interval = QApplication::keyboardInputInterval();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.keys) + (step.pause ? " after a pause" : ""));
        // A pause is a key that comes later than the interval allows; then keys follow at once.
        QApplication::setKeyboardInputInterval(step.pause ? 0 : 1000000);
        if (std::string_view(step.keys) == "F3") {
            QTest::keyClick(&list, Qt::Key_F3);
        } else {
            const QString keys = QString::fromUtf8(step.keys);
            for (qsizetype i = 0; i < keys.size(); ++i) {
                TypeCharacter(list, keys[i]);
                QApplication::setKeyboardInputInterval(1000000);
            }
        }
        const int row = list.GetCurSel();
        EXPECT_EQ(row < 0 ? std::string() : list.GetText(row), step.selected);
        auto* hint = list.viewport()->findChild<QLabel*>("searchHint");
        EXPECT_EQ(hint != nullptr && hint->isVisible() ? hint->text() : QString(),
                  QString::fromUtf8(step.hint));
    }
    QApplication::setKeyboardInputInterval(interval);
}

// A launch needs the file's name exactly as the file system holds it.
TEST_F(RomListTest, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string folder = Scratch("roms").toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    const std::string name = "caf\xe9.zip";
    ASSERT_TRUE(std::ofstream(folder + "/" + name).good());
    QtRomList list;
    ASSERT_TRUE(list.DirList(folder));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetText(0), name);
}

// Names that would hide a byte, look like another name or turn the text around show every
// byte visibly; the entry still launches with the file's own bytes.
TEST_F(RomListTest, NamesShowEveryByteVisiblyAndDistinctly) {
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"nl\nname.zip", "nl\\nname.zip"},
        {"tab\tcr\r.zip", "tab\\tcr\\r.zip"},
        {"esc\x1b del\x7f.zip", "esc\\x1B del\\x7F.zip"},
        {"\xff\xfe.zip", "\\xFF\\xFE.zip"},
        {"\xff\xfd.zip", "\\xFF\\xFD.zip"},
        {"\xe2\x80\xaegpj.zip", "\\u202Egpj.zip"},
        {"rlm\xe2\x80\x8f isolate\xe2\x81\xa7.zip", "rlm\\u200F isolate\\u2067.zip"},
        {"nel\xc2\x85.zip", "nel\\u0085.zip"},
        {"overlong\xc0\xaf.zip", "overlong\\xC0\\xAF.zip"},
        {"surrogate\xed\xa0\x80.zip", "surrogate\\xED\\xA0\\x80.zip"},
        {"cut\xe2\x80.zip", "cut\\xE2\\x80.zip"},
        // A backslash is doubled, so a name that spells an escape differs from the byte.
        {"\\xFF.zip", "\\\\xFF.zip"},
        {"caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80.zip",
         QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x98\x80.zip")},
    };
    const std::string folder = Scratch("roms").toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    for (const auto& c : cases) {
        ASSERT_TRUE(std::ofstream(folder + "/" + c.bytes).good());
    }
    QtRomList list;
    ASSERT_TRUE(list.DirList(folder));
    ASSERT_EQ(list.Count(), static_cast<int>(std::size(cases)));
    const QStringList texts = list.Texts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const int row = static_cast<int>(texts.indexOf(c.shown));
        ASSERT_GE(row, 0) << "shown as none of " << texts.join(" | ").toStdString();
        EXPECT_EQ(list.GetText(row), c.bytes);
    }
}

}  // namespace
}  // namespace velmora::qt::testing
