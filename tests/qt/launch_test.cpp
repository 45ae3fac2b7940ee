// A double-click launches the emulator: its output fills the pane, and input waits it out.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <csignal>

#include "platform/posix/process_status.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"
#include "ui/launch_report.h"

namespace velmora::qt::testing {
namespace {

class LaunchTest : public QtFixture {
protected:
    // An emulator that prints its arguments, each in brackets, once the file go exists.
    void SetUpEmulator(const QString& options) {
        const QByteArray go = Scratch("go").toLocal8Bit();
        MakeExecutable(Scratch("mame"),
                       "#!/bin/sh\n"
                       "while [ ! -e '" +
                           go +
                           "' ]; do sleep 0.01; done\n"
                           "printf 'fake mame started\\n'\n"
                           "printf 'args:'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done\n"
                           "printf '\\n' >&2\n");
        m_roms = MakeRomFolder(Scratch("roms"));
        WriteSettings(UserConfigFile(), {"RomPath=" + m_roms, "MamePath=" + Scratch("mame"),
                                         "MameOptions=" + options});
    }
    void Go() { WriteFile(Scratch("go"), ""); }

    QString m_roms;
};

// Runs the program, double-clicks the list's row and returns what the pane then shows. Closing
// is a step of its own: until the program is back in its event loop, the launch still holds
// input.
QString LaunchRow(int row) {
    QString shown;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  DoubleClickRow(Find<QtRomList>(window, "IDC_ROMLIST"), row);
                  shown = Find<QtOutputPane>(window, "IDC_OUTPUT")->Text();
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    return shown;
}

TEST_F(LaunchTest, DoubleClickShowsWhatTheEmulatorPrinted) {
    SetUpEmulator("-video none");
    Go();
    EXPECT_EQ(LaunchRow(0),
              "fake mame started\nargs: [galaga] [-rp] [" + m_roms + "] [-video] [none]\n");
}

// The cursor shown over the program's windows: "wait", "arrow", or "" for each widget's own.
QString Cursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor == nullptr) {
        return {};
    }
    return cursor->shape() == Qt::WaitCursor    ? QStringLiteral("wait")
           : cursor->shape() == Qt::ArrowCursor ? QStringLiteral("arrow")
                                                : QStringLiteral("other");
}

// The emulator only finishes once a timer has fired during the launch, so the timer's firing
// and the key it sends both fall inside the launch. Meanwhile the busy cursor says why the keys
// do nothing; it goes with the launch.
TEST_F(LaunchTest, TimersFireDuringALaunchButKeysSentThenAreDropped) {
    SetUpEmulator("");
    QStringList cursors;
    bool timerFired = false;
    QTimer duringLaunch;
    duringLaunch.setSingleShot(true);
    duringLaunch.setInterval(1);
    bool stillOpenAfterLaunch = false;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                  cursors << Cursor();
                  QObject::connect(&duringLaunch, &QTimer::timeout, [&, list, window] {
                      timerFired = true;
                      cursors << Cursor();
                      Press(list, Qt::Key_Escape);
                      Press(window, Qt::Key_Return);
                      Go();
                  });
                  duringLaunch.start();
                  DoubleClickRow(list, 1);
                  EXPECT_TRUE(Find<QtOutputPane>(window, "IDC_OUTPUT")
                                  ->Text()
                                  .startsWith("fake mame started\nargs: [pacman]"));
              })
        .Then(kMainTitle, [&](QWidget* window) {
            stillOpenAfterLaunch = window->isVisible();
            cursors << Cursor();
            window->close();
        });
    script.RunProgram();
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(stillOpenAfterLaunch);
    EXPECT_EQ(cursors, QStringList({"", "wait", ""}));
}

// A process that has ended but not yet been reaped (a zombie) does not run.
bool IsRunning(const QString& pid) {
    const std::optional<ProcessStatus> status = ReadProcessStatus(pid.toInt());
    return status && status->running;
}

// A hung emulator: the close box asks, No lets it run on, Yes ends it and all it started.
TEST_F(LaunchTest, TheCloseBoxOffersToEndAHungEmulator) {
    const QByteArray pids = Scratch("pids").toLocal8Bit();
    MakeExecutable(Scratch("mame"), "#!/bin/sh\nsleep 1000 &\necho $$ $! >'" + pids +
                                        "'\nprintf 'before the end\\n'\nsleep 1000\n");
    WriteSettings(UserConfigFile(), {"RomPath=" + MakeRomFolder(Scratch("roms")),
                                     "MamePath=" + Scratch("mame"), "MameOptions="});
    QStringList questions;
    QStringList cursors;  // while each question is open, and after the launch
    QStringList runningAfterNo;
    QString shown;
    bool stillOpen = false;
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  auto* pane = Find<QtOutputPane>(window, "IDC_OUTPUT");
                  QTimer user;
                  user.setInterval(10);
                  QObject::connect(&user, &QTimer::timeout, [&] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      if (box != nullptr) {
                          questions << box->text();
                          cursors << Cursor();
                          const bool first = questions.size() == 1;
                          box->button(first ? QMessageBox::No : QMessageBox::Yes)->click();
                          if (first) {
                              runningAfterNo = QString::fromLocal8Bit([&] {
                                                   QFile file(QString::fromLocal8Bit(pids));
                                                   file.open(QIODevice::ReadOnly);
                                                   return file.readAll().trimmed();
                                               }())
                                                   .split(' ');
                          }
                      } else if (pane->Text().contains("before the end")) {
                          window->close();
                      }
                  });
                  user.start();
                  DoubleClickRow(Find<QtRomList>(window, "IDC_ROMLIST"), 0);
                  shown = pane->Text();
              })
        .Then(kMainTitle, [&](QWidget* window) {
            stillOpen = window->isVisible();
            cursors << Cursor();
            window->close();
        });
    script.RunProgram();
    EXPECT_EQ(questions, QStringList({kEndEmulatorQuestion, kEndEmulatorQuestion}));
    EXPECT_EQ(cursors, QStringList({"arrow", "arrow", ""}));
    ASSERT_EQ(runningAfterNo.size(), 2);
    EXPECT_EQ(shown, "before the end\nM.A.M.E. was ended at the user's request.\n");
    EXPECT_TRUE(stillOpen);
    for (const QString& pid : runningAfterNo) {
        for (int i = 0; i < 200 && IsRunning(pid); ++i) {
            QTest::qWait(10);
        }
        EXPECT_FALSE(IsRunning(pid)) << pid.toStdString();
    }
}

// The user's runtime directory holds a directory where the script goes.
TEST_F(LaunchTest, AScriptPlaceThatIsTakenStillLetsTheGameRun) {
    SetUpEmulator("");
    Go();
    ASSERT_TRUE(QDir().mkpath(m_runtime.filePath("mame.sh")));
    const QString shown = LaunchRow(1);
    EXPECT_TRUE(shown.startsWith("fake mame started\nargs: [pacman]")) << shown.toStdString();
}

TEST_F(LaunchTest, NoSafePlaceForTheScriptIsToldAndNothingRuns) {
    SetUpEmulator("");
    Go();
    QFile::setPermissions(m_runtime.path(), QFile::Permissions(0x7777));
    const QString missing = Scratch("missing");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", missing.toLocal8Bit());
    QString message;
    QString shown;
    ModalScript script;
    script
        .Then(kMainTitle,
              [](QWidget* window) {
                  auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                  Later([list] { DoubleClickRow(list, 1); });
              })
        .Then(MessageBoxTitle(),
              [&](QWidget* box) {
                  auto* messageBox = qobject_cast<QMessageBox*>(box);
                  ASSERT_NE(messageBox, nullptr);
                  message = messageBox->text();
                  messageBox->button(QMessageBox::Ok)->click();
              })
        .Then(kMainTitle, [&](QWidget* window) {
            shown = Find<QtOutputPane>(window, "IDC_OUTPUT")->Text();
            window->close();
        });
    script.RunProgram();
    qputenv("TMPDIR", oldTmp);
    EXPECT_TRUE(message.contains(m_runtime.path() + " may be written by other users"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(missing + " (No such file or directory)"))
        << message.toStdString();
    EXPECT_EQ(shown, "");
}

// At logout the session ends the program with SIGHUP or SIGTERM; the emulator and what it
// started must be ended too, not left behind. The program dies in a child of the test, which
// runs this test again from the start: the report file is named in the environment it
// inherits. The emulator and its own child each note the end they are asked for.
TEST_F(LaunchTest, ATerminationSignalEndsTheLaunchFirstThenTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_roms = MakeRomFolder(Scratch("roms"));
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        const QByteArray reportName = "VELMORA_TEST_REPORT_" + QByteArray::number(number);
        if (!qEnvironmentVariableIsSet(reportName.constData())) {
            qputenv(reportName.constData(),
                    Scratch("report-" + QString::number(number)).toLocal8Bit());
        }
        const QByteArray report = qgetenv(reportName.constData());
        // Asked only for its catalogue, the emulator answers nothing.
        MakeExecutable(Scratch("mame"),
                       "#!/bin/sh\n"
                       "[ \"$1\" = -listfull ] && exit 1\n"
                       "sh -c \"trap 'echo child >> " +
                           report +
                           "; exit' TERM; sleep 3 & wait\" &\n"
                           "trap 'echo emulator >> " +
                           report +
                           "; exit' TERM\n"
                           "kill -" +
                           QByteArray::number(number) +
                           " \"$VELMORA_TEST_PROGRAM\"\n"
                           "sleep 3 & wait\n");
        WriteSettings(UserConfigFile(),
                      {"RomPath=" + m_roms, "MamePath=" + Scratch("mame"), "MameOptions="});
        EXPECT_EXIT(
            {
                qputenv("VELMORA_TEST_PROGRAM",
                        QByteArray::number(QCoreApplication::applicationPid()));
                ModalScript script;
                script.Then(kMainTitle, [](QWidget* window) {
                    auto* list = Find<QtRomList>(window, "IDC_ROMLIST");
                    Later([list] { DoubleClickRow(list, 1); });
                });
                script.RunProgram();
            },
            ::testing::KilledBySignal(number), "");
        QFile file(QString::fromLocal8Bit(report));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was asked to end";
        QList<QByteArray> ended = file.readAll().split('\n');
        std::sort(ended.begin(), ended.end());
        EXPECT_EQ(ended, QList<QByteArray>({"", "child", "emulator"}));
    }
}

// A Debian user types "mame" because /usr/games is on PATH.
TEST_F(LaunchTest, ABareEmulatorNameIsFoundOnPathAndStartsWhereItWasFound) {
    const QString bin = Scratch("bin");
    MakeExecutable(bin + "/velmora-fake-mame",
                   "#!/bin/sh\n"
                   "printf 'in %s as %s\\n' \"$(pwd)\" \"$0\"\n");
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":/usr/bin:/bin");
    WriteSettings(UserConfigFile(), {"RomPath=" + MakeRomFolder(Scratch("roms")),
                                     "MamePath=velmora-fake-mame", "MameOptions="});
    MessageRecorder messages;
    const QString shown = LaunchRow(0);
    qputenv("PATH", oldPath);
    EXPECT_EQ(messages.texts, QStringList());
    EXPECT_EQ(shown, "in " + bin + " as " + bin + "/velmora-fake-mame\n");
}

}  // namespace
}  // namespace velmora::qt::testing
