// F1 and Help > User Guide in the running program ask for the guide installed with it, in place
// of a real browser, and say where it is when it cannot be shown.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/qt/user_guide.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

// Records what would have been opened, and puts the real opener back afterwards. The stand-in
// opens nothing, as a desktop without a launcher would, once m_opens is false.
class UserGuideTest : public QtFixture {
protected:
    UserGuideTest() {
        m_previous = ReplaceUrlOpener([this](const QUrl& url) {
            m_opened << url.toString();
            return m_opens;
        });
        WriteSettings(UserConfigFile(), {"RomPath=" + MakeRomFolder(Scratch("roms")),
                                         "MamePath=/usr/games/mame", "MameOptions="});
    }
    ~UserGuideTest() override { ReplaceUrlOpener(std::move(m_previous)); }

    QStringList m_opened;  // as text, so a failure shows them
    bool m_opens = true;

private:
    UrlOpener m_previous;
};

// The test program is laid out like an installed one: <prefix>/tests/qt_tests and the guide in
// <prefix>/share, so this is the path an installed velmora asks for.
TEST_F(UserGuideTest, F1AndTheHelpMenuOpenTheInstalledGuide) {
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              "/../share/velmora/guide/index.html");
    ModalScript script;
    script.Then(kMainTitle, [&](QWidget* window) {
        for (const char* control : {"IDC_ROMLIST", "IDC_OUTPUT"}) {
            QWidget* focus = Find<QWidget>(window, control);
            focus->setFocus();
            Press(focus, Qt::Key_F1);
        }
        EXPECT_TRUE(window->isVisible()) << "F1 must not end the program";
        Find<QAction>(window, "ID_HELP_USERGUIDE")->trigger();
        Press(window->focusWidget(), Qt::Key_Escape);
    });
    script.RunProgram();
    const QString address = QUrl::fromLocalFile(installed).toString();
    EXPECT_EQ(m_opened, QStringList({address, address, address}));
}

// Without a launcher the user is told, and told where the guide is, once for each way asked.
TEST_F(UserGuideTest, AGuideThatCannotBeShownIsReportedWithItsPath) {
    m_opens = false;
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              "/../share/velmora/guide/index.html");
    QStringList messages;
    const auto answer = [&](QWidget* box) {
        auto* messageBox = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(messageBox, nullptr);
        EXPECT_EQ(messageBox->icon(), QMessageBox::Warning);
        messages << messageBox->text();
        messageBox->button(QMessageBox::Ok)->click();
    };
    ModalScript script;
    script
        .Then(kMainTitle,
              [](QWidget* window) {
                  QWidget* list = Find<QWidget>(window, "IDC_ROMLIST");
                  Later([list] { Press(list, Qt::Key_F1); });
              })
        .Then(MessageBoxTitle(), answer)
        .Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_HELP_USERGUIDE"); })
        .Then(MessageBoxTitle(), answer)
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    const QString expected =
        "The user guide could not be opened, since no web browser was found "
        "to show it. Open the file " +
        installed + " in a web browser.";
    EXPECT_EQ(messages, QStringList({expected, expected}));
    EXPECT_EQ(m_opened.size(), 2);
}

TEST_F(UserGuideTest, GuideIsFoundBelowThePrefixOrInTheBuildTreeAndOtherwiseNotAtAll) {
    const struct {
        const char* name;
        const char* programDir;
        const char* guideFile;  // nullptr: none
        const char* found;      // empty: nothing
    } cases[] = {
        {"installed", "prefix/bin", "prefix/share/velmora/guide/index.html",
         "prefix/share/velmora/guide/index.html"},
        {"build tree", "build", "build/share/velmora/guide/index.html",
         "build/share/velmora/guide/index.html"},
        {"not installed", "bare/bin", nullptr, ""},
        {"only a folder of that name", "odd/bin", "odd/share/velmora/guide/index.html/", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QDir().mkpath(Scratch(each.programDir));
        if (each.guideFile != nullptr) {
            const QString guide = Scratch(each.guideFile);
            if (guide.endsWith('/')) {
                QDir().mkpath(guide);
            } else {
                WriteFile(guide, "<html></html>");
            }
        }
        const QString expected = *each.found == '\0' ? QString() : Scratch(each.found);
        EXPECT_EQ(UserGuideFor(Scratch(each.programDir)), expected);
    }
}

}  // namespace
}  // namespace velmora::qt::testing
