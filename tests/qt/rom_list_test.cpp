// The ROM list: which files of a folder are listed, in what order, and failed listings.
#include <QDir>
#include <QFile>
#include <fstream>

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
