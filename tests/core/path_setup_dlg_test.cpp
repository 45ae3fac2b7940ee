// The path setup dialog: seeding, Browse, OK and Cancel.
#include "ui/path_setup_dlg.h"

#include <gtest/gtest.h>

#include "fakes/fake_app.h"

namespace velmora {
namespace {

using testing::FakeApp;
using testing::FakeDialogView;

// app and dialog live in the fixture, so a test can read dialog->m_settings after DoModal returns.
class PathSetupDlgTest : public ::testing::Test {
protected:
    // Seeds a dialog, runs it with what the user does, and returns its result.
    int Run(testing::FakeDialogRunner::Script userActions, char separator = '\\') {
        // The dialog is built anew on each Run, but app and its picker answers persist between
        // calls in the same test.
        dialog = std::make_unique<CPathSetupDlg>(app.dialogs, app.picker, separator, app.codePage);
        dialog->m_settings.MamePath = "C:\\MAME\\mame.exe";
        dialog->m_settings.RomPath = "C:\\MAME\\roms";
        dialog->m_settings.MameOptions = "-window";
        // The script is queued under IDD_PATHSETUP before DoModal, so it is waiting when the
        // dialog runs.
        app.dialogs.scripts[IDD_PATHSETUP].push_back(std::move(userActions));
        return dialog->DoModal();
    }

    FakeApp app;
    std::unique_ptr<CPathSetupDlg> dialog;
};

// The edits open with the seeded members, and OK without edits leaves the members as seeded.
TEST_F(PathSetupDlgTest, OkWithoutChangesReturnsTheSeededValues) {
    EXPECT_EQ(Run([](CDialog& d, FakeDialogView& view) {
                  EXPECT_EQ(view.items[IDC_MAMEPATH], "C:\\MAME\\mame.exe");
                  EXPECT_EQ(view.items[IDC_ROMPATH], "C:\\MAME\\roms");
                  EXPECT_EQ(view.items[IDC_MAMEOPTIONS], "-window");
                  d.OnCommand(kIdOk);
              }),
              kIdOk);
    EXPECT_EQ(dialog->m_settings.MamePath, "C:\\MAME\\mame.exe");
    EXPECT_EQ(dialog->m_settings.RomPath, "C:\\MAME\\roms");
    EXPECT_EQ(dialog->m_settings.MameOptions, "-window");
}

TEST_F(PathSetupDlgTest, OkTakesWhateverWasTypedWithoutChecking) {
    // An empty Mame Path, a path that does not exist, and a "%" in options are all taken as typed.
    EXPECT_EQ(Run(FakeApp::TypeAndConfirm("", "Z:\\nowhere", "100% -x")), kIdOk);
    EXPECT_EQ(dialog->m_settings.MamePath, "");
    EXPECT_EQ(dialog->m_settings.RomPath, "Z:\\nowhere");
    EXPECT_EQ(dialog->m_settings.MameOptions, "100% -x");
}

// A confirmed Browse rewrites every edit from the members. "-typed" in the options edit is
// therefore lost and "-window" returns, and only the picked path is new.
TEST_F(PathSetupDlgTest, ConfirmedBrowseRewritesEveryEditFromTheMembers) {
    app.picker.answers = {std::string("D:\\Emu\\mame64.exe")};
    Run([](CDialog& d, FakeDialogView& view) {
        view.items[IDC_MAMEOPTIONS] = "-typed";
        d.OnCommand(IDC_BROWSE_MAME);
        EXPECT_EQ(view.items[IDC_MAMEPATH], "D:\\Emu\\mame64.exe");
        EXPECT_EQ(view.items[IDC_MAMEOPTIONS], "-window");
        d.OnCommand(kIdCancel);
    });
    // kinds records the picker kind asked for on each Browse.
    EXPECT_EQ(app.picker.kinds, std::vector<FilePickerKind>{FilePickerKind::Emulator});
}

// With no picker answer queued, Browse changes nothing, so the typed emulator path survives to OK
// and is stored.
TEST_F(PathSetupDlgTest, CancelledBrowseKeepsTypedText) {
    Run([](CDialog& d, FakeDialogView& view) {
        view.items[IDC_MAMEPATH] = "C:\\typed\\mame.exe";
        d.OnCommand(IDC_BROWSE_ROMS);
        EXPECT_EQ(view.items[IDC_MAMEPATH], "C:\\typed\\mame.exe");
        d.OnCommand(kIdOk);
    });
    EXPECT_EQ(app.picker.kinds, std::vector<FilePickerKind>{FilePickerKind::RomDirectory});
    EXPECT_EQ(dialog->m_settings.MamePath, "C:\\typed\\mame.exe");
}

// A confirmed Browse does not close the dialog, and a later Cancel still ends it with kIdCancel.
TEST_F(PathSetupDlgTest, EscapeAfterAConfirmedBrowseReturnsCancel) {
    app.picker.answers = {std::string("D:\\mame.exe")};
    EXPECT_EQ(Run([](CDialog& d, FakeDialogView&) {
                  d.OnCommand(IDC_BROWSE_MAME);
                  d.OnCommand(kIdCancel);
              }),
              kIdCancel);
}

// The pick is cut at its last separator, so "C:\\pacman.zip" leaves "C:". With '/', a pick at the
// top level keeps "/" instead of an empty path. In the third case the 0x5C byte after \x95 stays
// in the folder name, so the cut falls only at the later separator.
TEST_F(PathSetupDlgTest, RomPickerResultIsCutToItsFolder) {
    struct PickCase {
        char separator;
        const char* picked;
        const char* romPath;
    };
    for (const PickCase& c : {PickCase{'\\', "C:\\MAME\\roms\\Arcade Roms", "C:\\MAME\\roms"},
                              PickCase{'\\', "C:\\pacman.zip", "C:"},
                              PickCase{'\\', "C:\\\x95\x5C\\Arcade Roms", "C:\\\x95\x5C"},
                              PickCase{'/', "/home/u/roms/Arcade Roms", "/home/u/roms"},
                              PickCase{'/', "/pacman.zip", "/"}}) {
        app.picker.answers = {std::string(c.picked)};
        Run(
            [](CDialog& d, FakeDialogView&) {
                d.OnCommand(IDC_BROWSE_ROMS);
                d.OnCommand(kIdOk);
            },
            c.separator);
        EXPECT_EQ(dialog->m_settings.RomPath, c.romPath) << c.picked;
    }
}

}  // namespace
}  // namespace velmora
