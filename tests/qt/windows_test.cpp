// The three windows as their templates describe them: decorations, edits without a length
// ceiling, and controls named for assistive technology.
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

using WindowsTest = QtFixture;

// What a window manager is asked to offer for each window. Only the main window may be
// resized and maximised, which its template does not allow: the Linux program lets it grow.
struct Decorations {
    bool title;
    bool systemMenu;
    bool closeBox;
    bool minimizeBox;
    bool maximizeBox;
    // Checked as the window type being exactly Qt::Window, so a dialog-type window, whose type
    // differs from Qt::Window, counts as having no taskbar button of its own.
    bool ownTaskbarButton;
    // Resizable means the minimum and maximum sizes differ and MSWindowsFixedSizeDialogHint is
    // absent; a fixed window must meet both.
    bool resizable;
};

void ExpectDecorations(QWidget* window, const Decorations& expected) {
    const Qt::WindowFlags flags = window->windowFlags();
    // CustomizeWindowHint is required on every window because, without it, Qt ignores the
    // individual title and button hints below and falls back to the defaults for the window type.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), expected.title);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), expected.systemMenu);
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), expected.closeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), expected.minimizeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), expected.maximizeBox);
    EXPECT_EQ(window->windowType() == Qt::Window, expected.ownTaskbarButton);
    // A fixed size: the window manager offers no resizing.
    EXPECT_EQ(window->minimumSize() != window->maximumSize(), expected.resizable);
    // The fixed-size hint must track the size bounds, so a window that pins its size but omits the
    // hint fails here, and so does the reverse.
    EXPECT_EQ(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint), !expected.resizable);
}

TEST_F(WindowsTest, EachWindowAsksForTheDecorationsOfItsTemplate) {
    WriteSettings(UserConfigFile(), {"RomPath=", "MamePath=", "MameOptions="});
    ModalScript script;
    script
        .Then(kMainTitle,
              [](QWidget* window) {
                  // The main window gets every decoration, including resizing and maximising.
                  ExpectDecorations(window, {true, true, true, true, true, true, true});
                  TriggerLater(window, "ID_HELP_ABOUT");
              })
        .Then(kAboutTitle,
              [](QWidget* about) {
                  // The About window keeps only its title: no system menu, no buttons, no taskbar
                  // button of its own, and a fixed size.
                  ExpectDecorations(about, {true, false, false, false, false, false, false});
                  Press(about, Qt::Key_Escape);
              })
        .Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_FILE_SETUPPATHS"); })
        .Then(kSetupTitle,
              [](QWidget* setup) {
                  ExpectDecorations(setup, {true, false, false, false, false, false, false});
                  Press(setup, Qt::Key_Escape);  // Escape still cancels
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    EXPECT_TRUE(script.Done());
}

TEST_F(WindowsTest, AValueOfAnyLengthSurvivesAnUneditedOk) {
    // Forty thousand characters is well past QLineEdit's default maxLength of 32767, so an edit
    // that kept that default would cut the value short.
    const QString options = QString(40000, QLatin1Char('o'));
    WriteSettings(UserConfigFile(),
                  {"RomPath=", "MamePath=/usr/games/mame", "MameOptions=" + options});
    ModalScript script;
    script.Then(kMainTitle, [](QWidget* window) { TriggerLater(window, "ID_FILE_SETUPPATHS"); })
        .Then(kSetupTitle,
              [&](QWidget* setup) {
                  // The full length in the edit shows that no ceiling trimmed the value as it was
                  // loaded from the settings.
                  EXPECT_EQ(Find<QLineEdit>(setup, "IDC_MAMEOPTIONS")->text().size(), 40000);
                  // OK is clicked without touching any field, so only loading and saving stand
                  // between the file and the edit.
                  Find<QPushButton>(setup, "IDOK")->click();
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    // The file is read back after the program has ended, so this checks what OK actually wrote.
    QSettings stored(UserConfigFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("MameOptions").toString().size(), 40000);
}

TEST_F(WindowsTest, EveryControlIsNamedByItsLabel) {
    WriteSettings(UserConfigFile(), {"RomPath=", "MamePath=", "MameOptions="});
    // An ASSERT inside the lambda returns only from the lambda, so a missing control ends the
    // checks for that window and not the whole test.
    const auto expectNames = [](QWidget* window,
                                const std::vector<std::pair<const char*, QString>>& names) {
        for (const auto& [control, name] : names) {
            QWidget* widget = Find<QWidget>(window, control);
            ASSERT_NE(widget, nullptr);
            // The accessible Name is what a screen reader announces, and it must equal the label
            // text the template puts beside the control.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name)
                << control;
        }
    };
    ModalScript script;
    script
        .Then(kMainTitle,
              [&](QWidget* window) {
                  expectNames(window, {{"IDC_ROMLIST", "Arcade ROM List"},
                                       {"IDC_OUTPUT", "M.A.M.E. Output"}});
                  TriggerLater(window, "ID_FILE_SETUPPATHS");
              })
        .Then(kSetupTitle,
              [&](QWidget* setup) {
                  // Browse buttons are named after the field they fill, so the two buttons stay
                  // distinct when read aloud.
                  expectNames(setup, {{"IDC_MAMEPATH", "Mame Path"},
                                      {"IDC_ROMPATH", "Rom Path"},
                                      {"IDC_MAMEOPTIONS", "Mame Options"},
                                      {"IDC_BROWSE_MAME", "Browse Mame Path"},
                                      {"IDC_BROWSE_ROMS", "Browse Rom Path"},
                                      {"IDOK", "OK"},
                                      {"IDCANCEL", "Cancel"}});
                  Press(setup, Qt::Key_Escape);
              })
        .Then(kMainTitle, [](QWidget* window) { window->close(); });
    script.RunProgram();
    EXPECT_TRUE(script.Done());
}

}  // namespace
}  // namespace velmora::qt::testing
