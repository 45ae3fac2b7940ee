// The emulator's verdict and details on each entry, through the real program: with Debian's
// mame, and with stand-ins that show what is asked when, and that hang with a child of their own.
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "platform/posix/process_status.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/rom_list_delegate.h"
#include "platform/qt/row_parts.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

// Tests that need the real emulator skip themselves when nothing executable is at this path.
constexpr char kMame[] = "/usr/games/mame";

class GameChecksTest : public QtFixture {
protected:
    // pong.zip is empty (pong needs no file); pacman.zip holds two files of the right names
    // with the wrong contents; readme.txt is no set.
    QString MakeCheckedFolder() {
        const QString roms = Scratch("roms");
        WriteFile(roms + "/pong.zip", "");
        WriteFile(roms + "/readme.txt", "Read me\n");
        const QString pacman = Scratch("pacman");
        WriteFile(pacman + "/pacman.6e", QByteArray(4096, '\0'));
        WriteFile(pacman + "/82s123.7f", QByteArray(32, '\x11'));
        // Paths are wrapped in single quotes for the shell, and -X leaves extra file attributes
        // out of the archive. std::system returning 0 means zip exited with 0, and a failure here
        // shows up in the test's result.
        EXPECT_EQ(std::system(("cd '" + pacman + "' && zip -q -X '" + roms +
                               "/pacman.zip' pacman.6e 82s123.7f")
                                  .toLocal8Bit()
                                  .constData()),
                  0);
        return roms;
    }

    // Debian's mame behind a script that notes each question it is asked, one a line.
    QString NotingMame() {
        // The script appends "$*", all arguments joined by spaces, to "asked", for example
        // "-listxml galaga". It then uses exec to replace itself with the real mame, passing "$@"
        // with the arguments unchanged.
        MakeExecutable(Scratch("mame"), "#!/bin/sh\necho \"$*\" >>'" +
                                            Scratch("asked").toLocal8Bit() + "'\nexec " +
                                            QByteArray(kMame) + " \"$@\"\n");
        return Scratch("mame");
    }
    // Once the answers are kept, with pacman's verdict among them: by then all is asked.
    bool AllKept() const {
        QFile file(m_cache.filePath("velmora/verdicts"));
        // The leading newline means the pacman verdict must start a line that follows an earlier
        // line.
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("\nverdict\tpacman\t");
    }
    QStringList Asked() const {
        QFile file(Scratch("asked"));
        // A missing file gives an empty list, and SkipEmptyParts drops the empty piece after the
        // final newline.
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }
};

bool HaveMame() {
    // This checks that the file can be executed by this process, not just that it exists.
    return ::access(kMame, X_OK) == 0;
}

QString Data(QtRomList* list, int row, int role) {
    // Column 0 is read through the model; a role with no data gives an empty string.
    return list->model()->index(row, 0).data(role).toString();
}

int RowNamed(QtRomList* list, const QString& name) {
    // The result is -1 when the name is not shown.
    return list->Texts().indexOf(name);
}

// Once the emulator has said all it will: every entry marked, the details of pacman in.
bool AllAnswered(QtRomList* list) {
    // The list counts as answered once three things hold: pacman has a row, the checking hint is
    // absent or hidden, and pacman's row carries at least three row parts.
    const int pacman = RowNamed(list, "pacman.zip");
    const QLabel* checking = list->viewport()->findChild<QLabel*>("checkingHint");
    return pacman >= 0 && (checking == nullptr || !checking->isVisible()) &&
           list->model()
                   ->index(pacman, 0)
                   .data(RomListDelegate::kRowPartsRole)
                   .value<RowParts>()
                   .size() >= 3;
}

TEST_F(GameChecksTest, TheRealEmulatorSaysWhatRunsAndWhatEachGameIs) {
    if (!HaveMame()) {
        GTEST_SKIP() << kMame << " is not installed (Debian package \"mame\")";
    }
    const QString roms = MakeCheckedFolder();
    WriteSettings(UserConfigFile(),
                  {"RomPath=" + roms, "MamePath=" + QString(kMame), "MameOptions="});
    QStringList spoken;
    QString pacmanTip;
    QString output;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                  // The real emulator can take a while, so the wait allows up to 60 s before the
                  // test fails.
                  ASSERT_TRUE(QTest::qWaitFor([&] { return AllAnswered(list); }, 60000));
                  for (int row = 0; row < list->Count(); ++row) {
                      spoken << Data(list, row, Qt::AccessibleTextRole);
                  }
                  // The tooltip is read before the launch below.
                  pacmanTip = Data(list, RowNamed(list, "pacman.zip"), Qt::ToolTipRole);
                  // A set that cannot run still launches; the emulator then says why.
                  DoubleClickRow(list, RowNamed(list, "pacman.zip"));
                  output = Find<QtOutputPane>(window, "IDC_OUTPUT")->Text();
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    // The rows are expected in this order, and each spoken text must match in full.
    EXPECT_EQ(spoken, QStringList({"pacman.zip, Pac-Man (Midway), cannot run, 1980 \u00b7 Namco "
                                   "\u00b7 clone of puckman",
                                   "pong.zip, Pong (Rev E) [TTL], runs, 1972 \u00b7 Atari",
                                   "readme.txt, not a machine"}));
    for (const char* line :
         {"Cannot run:", "pacman.6e (4096 bytes) - INCORRECT CHECKSUM:",
          "82s123.7f (32 bytes) - INCORRECT CHECKSUM:", "pacman.6f (4096 bytes) - NOT FOUND",
          "82s126.4a (256 bytes) - NOT FOUND (puckman)"}) {
        // Splitting on '\n' means each expected line has to equal a whole line of the tooltip, not
        // just appear inside one.
        EXPECT_TRUE(pacmanTip.split('\n').contains(QString::fromUtf8(line)))
            << line << " in " << pacmanTip.toStdString();
    }
    EXPECT_TRUE(output.contains("pacman.6f NOT FOUND")) << output.toStdString();
    EXPECT_TRUE(output.contains("required files are missing")) << output.toStdString();
}

// The views work on what the emulator said; type-ahead finds only what is shown; the choice
// is kept in a section of its own for the next start, which takes every answer from the cache.
TEST_F(GameChecksTest, OnlyGamesThatRunAndASecondStartFromTheCache) {
    if (!HaveMame()) {
        GTEST_SKIP() << kMame << " is not installed (Debian package \"mame\")";
    }
    const QString roms = MakeCheckedFolder();
    WriteSettings(UserConfigFile(),
                  {"RomPath=" + roms, "MamePath=" + NotingMame(), "MameOptions=-video none"});
    QStringList shown;
    QString hint;
    ModalScript first;
    first
        .Then(
            kMainTitle,
            [&](QWidget* window) {
                auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                // This also waits for AllKept, so pacman's verdict is on disk before the view
                // changes and the program closes. The second start below depends on that cache.
                ASSERT_TRUE(QTest::qWaitFor([&] { return AllAnswered(list) && AllKept(); }, 60000));
                TriggerLater(window, "ID_VIEW_ONLYGAMESTHATRUN");
            })
        .Then(kMainTitle, [&](QWidget* window) {
            auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
            shown = list->Texts();
            // The letters are typed while pacman is hidden, so type-ahead must report no match.
            QTest::keyClicks(list, "pac");
            hint = list->viewport()->findChild<QLabel*>("searchHint")->text();
            window->close();
        });
    first.RunProgram();
    EXPECT_EQ(shown, QStringList({"pong.zip"}));
    EXPECT_EQ(hint, "Find: pac \u2014 no match");
    QFile settings(UserConfigFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(settings.readAll());
    // RomPath is expected on the first line of the [General] section.
    EXPECT_TRUE(text.startsWith("[General]\nRomPath=" + roms + "\n")) << text.toStdString();
    // The view choice is expected in its own [View] section, with HideClones written as well.
    EXPECT_TRUE(text.contains("[View]\nHideClones=false\nOnlyGamesThatRun=true\n"))
        << text.toStdString();
    const QStringList askedFirst = Asked();
    // This count is the baseline; the second start must not add to it.
    EXPECT_EQ(askedFirst.size(), 4) << askedFirst.join('|').toStdString();

    QStringList spoken;
    bool checked = false;
    ModalScript second;
    second.Then(kMainTitle, [&](QWidget* window) {
        auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
        // The checked state comes from the settings the first run saved.
        checked = window->findChild<QAction*>("ID_VIEW_ONLYGAMESTHATRUN")->isChecked();
        // Taken up a moment after the window is drawn, without asking the emulator.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return list->Texts() == QStringList({"pong.zip"}); }, 1000));
        for (int row = 0; row < list->Count(); ++row) {
            spoken << Data(list, row, Qt::AccessibleTextRole);
        }
        // Turning the view off has no condition to wait for, so the test waits a fixed second and
        // then expects every entry shown again.
        TriggerLater(window, "ID_VIEW_ONLYGAMESTHATRUN");
        QTest::qWait(1000);
        EXPECT_EQ(list->Texts(), QStringList({"pacman.zip", "pong.zip", "readme.txt"}));
        window->close();
    });
    second.RunProgram();
    EXPECT_TRUE(checked);
    EXPECT_EQ(spoken, QStringList({"pong.zip, Pong (Rev E) [TTL], runs, 1972 \u00b7 Atari"}));
    // Identical lines mean the second start asked the emulator nothing.
    EXPECT_EQ(Asked(), askedFirst) << "the emulator was asked again";
}

// After a refresh only the file added is asked about, and its mark comes.
TEST_F(GameChecksTest, ARefreshAsksOnlyAboutWhatWasAdded) {
    if (!HaveMame()) {
        GTEST_SKIP() << kMame << " is not installed (Debian package \"mame\")";
    }
    const QString roms = MakeCheckedFolder();
    WriteSettings(UserConfigFile(),
                  {"RomPath=" + roms, "MamePath=" + NotingMame(), "MameOptions="});
    QString spoken;
    ModalScript script;
    script
        .Then(
            kMainTitle,
            [&](QWidget* window) {
                auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                ASSERT_TRUE(QTest::qWaitFor([&] { return AllAnswered(list) && AllKept(); }, 60000));
                // An empty zip is added only after the first answers are kept, so only it is new
                // at the refresh.
                WriteFile(roms + "/galaga.zip", "");
                TriggerLater(window, "ID_FILE_REFRESH");
            })
        .Then(kMainTitle, [&](QWidget* window) {
            auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    // Until the refresh shows galaga, RowNamed gives -1. Index -1 is invalid and
                    // reads as empty text, so the wait simply goes on.
                    spoken = Data(list, RowNamed(list, "galaga.zip"), Qt::AccessibleTextRole);
                    return spoken.contains("cannot run") && spoken.contains("1981");
                },
                30000));
            window->close();
        });
    script.RunProgram();
    EXPECT_EQ(spoken, "galaga.zip, Galaga (Namco rev. B), cannot run, 1981 \u00b7 Namco");
    const QStringList asked = Asked();
    // There are 4 questions at the start plus 2 about galaga after the refresh, 6 in all.
    ASSERT_EQ(asked.size(), 6) << asked.join('|').toStdString();
    // The two are asked side by side, in either order.
    QStringList afterRefresh = asked.mid(4);
    afterRefresh.sort();
    EXPECT_EQ(afterRefresh,
              QStringList({"-listxml galaga", "-rompath " + roms + " -verifyroms galaga"}));
}

// A stand-in that knows pong, and hangs on -verifyroms with a child of its own; the numbers of
// both go to files beside it. Another hangs likewise on -listxml, half way through its answer.
class HangingEmulatorTest : public GameChecksTest {
protected:
    HangingEmulatorTest() {
        const QByteArray child = Scratch("child").toLocal8Bit();
        const QByteArray query = Scratch("query").toLocal8Bit();
        // The script starts sleep in the background and writes its pid ($!) and its own pid ($$)
        // to ".new" files. It renames each file into place, child first and query last, so once
        // "query" exists both files are whole. wait then keeps the script running as long as sleep
        // does. ";;" closes the case branch this text ends.
        const QByteArray hang = "sleep 1000 & echo $! >'" + child + ".new'; echo $$ >'" + query +
                                ".new'; mv '" + child + ".new' '" + child + "'; mv '" + query +
                                ".new' '" + query + "'; wait ;;\n";
        // "hangs" answers -listfull with pong and hangs on any arguments that contain -verifyroms.
        // Anything else matches no branch and exits with no output.
        MakeExecutable(Scratch("hangs"),
                       "#!/bin/sh\n"
                       "case \"$*\" in\n"
                       "-listfull) printf 'Name:  Description:\\npong  \"Pong\"\\n' ;;\n"
                       "*-verifyroms*) " +
                           hang + "esac\n");
        // "hangs-in-details" passes the check of pong, then on -listxml prints only the start of
        // the XML and hangs.
        MakeExecutable(Scratch("hangs-in-details"),
                       "#!/bin/sh\n"
                       "case \"$*\" in\n"
                       "-listfull) printf 'Name:  Description:\\npong  \"Pong\"\\n' ;;\n"
                       "*-verifyroms*) printf 'romset pong is good\\n1 romsets found, 1 were "
                       "OK.\\n' ;;\n"
                       "-listxml*) printf '<?xml version=\"1.0\"?>\\n<mame>\\n<machine "
                       "name=\"pong\">'; " +
                           hang + "esac\n");
        MakeExecutable(Scratch("quiet"), "#!/bin/sh\n");
        WriteFile(Scratch("roms/pong.zip"), "");
        WriteSettings(UserConfigFile(), {"RomPath=" + Scratch("roms"),
                                         "MamePath=" + Scratch("hangs"), "MameOptions="});
    }

    // The query and its child, once both run.
    std::pair<pid_t, pid_t> Hanging() {
        // Once "query" exists, "child" was already moved into place. ReadNumber gives -1 for a
        // file it cannot open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Scratch("query")); }, 20000));
        return {ReadNumber("query"), ReadNumber("child")};
    }

    static void ExpectNothingLeft(std::pair<pid_t, pid_t> query) {
        // Both must be over within 5 s: GroupStillRuns must be false for the script's pid, and the
        // sleep's status must be absent or not running.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<ProcessStatus> child = ReadProcessStatus(query.second);
                return !GroupStillRuns(query.first) && !(child && child->running);
            },
            5000))
            << "query " << query.first << ", child " << query.second;
    }

private:
    pid_t ReadNumber(const char* name) {
        QFile file(Scratch(name));
        // trimmed drops the newline that echo wrote. toInt gives 0 for text that is not a number.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : -1;
    }
};

TEST_F(HangingEmulatorTest, ChangingTheEmulatorEndsTheQueryAndAllItStarted) {
    std::pair<pid_t, pid_t> query;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  query = Hanging();
                  // This confirms the query is really hanging before the emulator is changed.
                  EXPECT_TRUE(GroupStillRuns(query.first));
                  TriggerLater(window, "ID_FILE_SETUPPATHS");
              })
        .Then(kSetupTitle,
              [&](QWidget* dialog) {
                  Find<QLineEdit>(dialog, "IDC_MAMEPATH")->setText(Scratch("quiet"));
                  Find<QPushButton>(dialog, "IDOK")->click();
              })
        .Then(kMainTitle, [&](QWidget* window) {
            ExpectNothingLeft(query);
            window->close();
        });
    script.RunProgram();
}

TEST_F(HangingEmulatorTest, EndingTheProgramEndsTheQueryAndAllItStarted) {
    for (const char* emulator : {"hangs", "hangs-in-details"}) {
        SCOPED_TRACE(emulator);
        // Removing the previous pass's file makes Hanging wait for this pass's pids instead of
        // reading stale ones.
        QFile::remove(Scratch("query"));
        WriteSettings(UserConfigFile(), {"RomPath=" + Scratch("roms"),
                                         "MamePath=" + Scratch(emulator), "MameOptions="});
        std::pair<pid_t, pid_t> query;
        ModalScript script;
        script.Then(kMainTitle, [&](QWidget* window) {
            query = Hanging();
            window->close();
        });
        script.RunProgram();
        // This check runs after RunProgram returns, once the program has ended.
        ExpectNothingLeft(query);
    }
}

TEST_F(HangingEmulatorTest, ASignalThatEndsTheProgramEndsTheQueryAndAllItStarted) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        QFile::remove(Scratch("query"));
        QProcess program;
        program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The program runs as a separate process of its own, so a signal can be sent to it alone.
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(QStringLiteral(VELMORA_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        const std::pair<pid_t, pid_t> query = Hanging();
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(10000));
        // The program is expected to end by the signal itself, which QProcess reports as
        // CrashExit.
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        ExpectNothingLeft(query);
    }
}

// While a game runs no query starts: the check of the sets waits until the game has ended.
TEST_F(GameChecksTest, NoQueryStartsWhileAGameRuns) {
    const QByteArray log = Scratch("log").toLocal8Bit();
    // -listfull answers after 0.5 s. A first argument of -rompath, which the check of the sets
    // uses, logs "verify" with a time. Any other first argument is treated as the game: it logs
    // its start, sleeps 1.5 s, then logs its end. date +%s.%N gives seconds with a fractional
    // part.
    MakeExecutable(Scratch("mame"),
                   "#!/bin/sh\n"
                   "now() { date +%s.%N; }\n"
                   "case \"$1\" in\n"
                   "-listfull) sleep 0.5; printf 'Name:  Description:\\npong  \"Pong\"\\n' ;;\n"
                   "-rompath) echo \"verify $(now)\" >>'" +
                       log +
                       "'; printf 'romset pong is good\\n1 romsets found, 1 were OK.\\n' ;;\n"
                       "-listxml) printf '<mame></mame>\\n' ;;\n"
                       "*) echo \"game $(now)\" >>'" +
                       log + "'; sleep 1.5; echo \"ended $(now)\" >>'" + log +
                       "' ;;\n"
                       "esac\n");
    WriteFile(Scratch("roms/pong.zip"), "");
    WriteSettings(UserConfigFile(),
                  {"RomPath=" + Scratch("roms"), "MamePath=" + Scratch("mame"), "MameOptions="});
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) { DoubleClickRow(Find<QtRomList>(window, "IDC_ROMLIST"), 0); })
        .Then(kMainTitle, [&](QWidget* window) {
            // The row says "runs" once the check has answered, which can happen only after the
            // game has ended.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return Data(Find<QtRomList>(window, "IDC_ROMLIST"), 0, Qt::AccessibleTextRole)
                        .contains("runs");
                },
                10000));
            window->close();
        });
    script.RunProgram();
    QFile file(Scratch("log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Exactly one game, one end and one check are expected, logged in that order.
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith("game ") && lines[1].startsWith("ended ") &&
                lines[2].startsWith("verify "))
        << lines.join('|').toStdString();
    // The times are compared as numbers: for example, "ended 100.25" followed by "verify 100.30"
    // passes. section(' ', 1) takes the field after the word.
    EXPECT_GE(lines[2].section(' ', 1).toDouble(), lines[1].section(' ', 1).toDouble());
}

}  // namespace
}  // namespace velmora::qt::testing
