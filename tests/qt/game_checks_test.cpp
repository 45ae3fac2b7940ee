// The emulator's verdicts and details gathered in the background, from Debian's mame and from
// stand-ins that misbehave.
#include "platform/qt/qt_game_checks.h"

#include <unistd.h>

#include <QSignalSpy>
#include <QTest>

#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

constexpr char kMame[] = "/usr/games/mame";
using GameChecksTest = QtFixture;

// pong.zip is empty (pong needs no file); pacman.zip holds two files of the right names with
// the wrong contents.
QString MakeCheckedFolder(const QString& path) {
    WriteFile(path + "/pong.zip", "");
    WriteFile(path + "/readme.txt", "Read me\n");
    const QString pacman = path + "/pacman";
    WriteFile(pacman + "/pacman.6e", QByteArray(4096, '\0'));
    WriteFile(pacman + "/82s123.7f", QByteArray(32, '\x11'));
    EXPECT_EQ(std::system(("cd '" + pacman +
                           "' && zip -q -X ../pacman.zip pacman.6e 82s123.7f && "
                           "cd .. && rm -r pacman")
                              .toLocal8Bit()
                              .constData()),
              0);
    return path;
}

TEST_F(GameChecksTest, TheRealEmulatorSaysWhatRunsAndWhatEachGameIs) {
    if (::access(kMame, X_OK) != 0) {
        GTEST_SKIP() << kMame << " is not installed (Debian package \"mame\")";
    }
    const std::string roms = MakeCheckedFolder(Scratch("roms")).toStdString();
    QtGameChecks checks;
    checks.Ask(kMame);
    checks.Listed(roms, {"pacman.zip", "pong.zip", "readme.txt"});
    LocaleCodePage codePage;
    const auto details = [&](const char* entry) {
        return checks.Facts().Of(entry, codePage).details;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return details("pacman.zip") != nullptr && !checks.Checking(); }, 60000));
    const GameFacts facts = checks.Facts();
    EXPECT_EQ(facts.Of("pong.zip", codePage).mark, EntryMark::Runs);
    EXPECT_EQ(facts.Of("pacman.zip", codePage).mark, EntryMark::CannotRun);
    EXPECT_EQ(facts.Of("readme.txt", codePage).mark, EntryMark::NotAMachine);
    EXPECT_EQ(RowExtraText(facts.Of("pacman.zip", codePage)),
              "Pac-Man (Midway)  1980 \xC2\xB7 Namco \xC2\xB7 clone of puckman");
    const std::string tooltip = ToolTipText(facts.Of("pacman.zip", codePage));
    EXPECT_NE(tooltip.find("pacman.6f (4096 bytes) - NOT FOUND"), std::string::npos) << tooltip;
    EXPECT_NE(tooltip.find("pacman.6e (4096 bytes) - INCORRECT CHECKSUM:"), std::string::npos);
}

}  // namespace
}  // namespace velmora::qt::testing
