// A double-click launches the emulator: its output fills the pane, and input waits it out.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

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

void DoubleClickRow(QtRomList* list, int row) {
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

TEST_F(LaunchTest, DoubleClickShowsWhatTheEmulatorPrinted) {
    SetUpEmulator("-video none");
    Go();
    QString shown;
    ModalScript script;
    // Closing is a step of its own: until the program is back in its event loop, the launch
    // still holds input.
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  DoubleClickRow(Find<QtRomList>(window, "IDC_ROMLIST"), 0);
                  shown = Find<QtOutputPane>(window, "IDC_OUTPUT")->Text();
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    EXPECT_EQ(shown, "fake mame started\nargs: [galaga] [-rp] [" + m_roms + "] [-video] [none]\n");
}

// The emulator only finishes once a timer has fired during the launch, so the timer's firing
// and the key it sends both fall inside the launch.
TEST_F(LaunchTest, TimersFireDuringALaunchButKeysSentThenAreDropped) {
    SetUpEmulator("");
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
                  QObject::connect(&duringLaunch, &QTimer::timeout, [&, list, window] {
                      timerFired = true;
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
            window->close();
        });
    script.RunProgram();
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(stillOpenAfterLaunch);
}

bool IsRunning(const QString& pid) {
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const qsizetype afterName = text.lastIndexOf(')');
    return afterName >= 0 && afterName + 2 < text.size() && text[afterName + 2] != 'Z';
}

// A hung emulator: the close box asks, No lets it run on, Yes ends it and all it started.
TEST_F(LaunchTest, TheCloseBoxOffersToEndAHungEmulator) {
    const QByteArray pids = Scratch("pids").toLocal8Bit();
    MakeExecutable(Scratch("mame"), "#!/bin/sh\nsleep 1000 &\necho $$ $! >'" + pids +
                                        "'\nprintf 'before the end\\n'\nsleep 1000\n");
    WriteSettings(UserConfigFile(), {"RomPath=" + MakeRomFolder(Scratch("roms")),
                                     "MamePath=" + Scratch("mame"), "MameOptions="});
    QStringList questions;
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
            window->close();
        });
    script.RunProgram();
    EXPECT_EQ(questions, QStringList({kEndEmulatorQuestion, kEndEmulatorQuestion}));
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

}  // namespace
}  // namespace velmora::qt::testing
