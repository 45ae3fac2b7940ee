// Start-up, the first start without settings, and the main window's commands.
#include <gtest/gtest.h>

#include "app/velmora_app.h"
#include "fakes/fake_app.h"
#include "res/string_texts.h"
#include "ui/about_dlg.h"
#include "ui/launch_report.h"
#include "ui/minimized_icon.h"
#include "ui/velmora_dlg.h"

namespace velmora {
namespace {

using testing::FakeApp;
using testing::FakeDialogRunner;
using testing::FakeDialogView;

// The key every test seeds and reads in app.settings.keys; the program keeps its three values,
// MamePath, RomPath and MameOptions, under it.
constexpr char kKey[] = VELMORA_TEXT_REGISTRYKEY;

// The FakeApp lives for the whole test, so Start may be called several times, and a later start
// sees the settings stored and the events recorded by earlier ones unless the test clears them.
class VelmoraAppTest : public ::testing::Test {
protected:
    // Starts the program; mainWindow is what the user does once the main window is shown.
    void Start(std::function<void(CVelmoraDlg&)> mainWindow = {}) {
        // Each call appends one more script for the main dialog, which runs while that dialog is
        // shown; the runner passes a plain CDialog, so the script casts it back to CVelmoraDlg
        // before the test's actions get it.
        app.dialogs.scripts[IDD_VELMORA_DIALOG].push_back(
            [mainWindow](CDialog& dialog, FakeDialogView&) {
                if (mainWindow) {
                    mainWindow(static_cast<CVelmoraDlg&>(dialog));
                }
            });
        // A new application object is built from the fake's services on each call, so only what
        // the fakes keep carries over from one start to the next.
        CVelmoraApp velmora(app.services);
        // InitInstance is expected to return false once the main dialog has closed, so every user
        // action a test needs must happen inside the dialog scripts that run before it returns.
        EXPECT_FALSE(velmora.InitInstance());
    }

    // Seeds the stored key directly rather than through the program, so app.settings.writes still
    // records only the saves the program makes itself.
    void StoreSettings(const std::string& mamePath, const std::string& romPath,
                       const std::string& options) {
        app.settings.keys[kKey] = {
            {"MamePath", mamePath}, {"RomPath", romPath}, {"MameOptions", options}};
    }

    FakeApp app;
    // A reference into the fake's main view, so it stays valid across starts and shows the state
    // left by the latest main window.
    FakeDialogView& main = app.dialogs.mainView;
};

// With no stored key, the expected events show one dialog shown and ended before the main
// window's; the three typed values are stored, and the typed ROM folder is listed at once.
TEST_F(VelmoraAppTest, FirstStartShowsThePathSetupDialogBeforeTheMainWindow) {
    main.list.directories["/roms"] = {"galaga.zip", "pacman.zip"};
    // The stored values below show the argument order of TypeAndConfirm: emulator path, then ROM
    // path, then options.
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/mame", "/roms", "-w"));
    Start();
    EXPECT_EQ(app.dialogs.events,
              (std::vector<std::string>{"show 130", "end 130", "show 102", "end 102"}));
    EXPECT_EQ(
        app.settings.keys[kKey],
        (FakeApp::Settings{{"RomPath", "/roms"}, {"MamePath", "/mame"}, {"MameOptions", "-w"}}));
    EXPECT_EQ(main.list.entries, (std::vector<std::string>{"galaga.zip", "pacman.zip"}));
}

TEST_F(VelmoraAppTest, EmptySettingsConfirmedAtFirstStartAreStoredAndReadWithoutAsking) {
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("", "", ""));
    Start();
    EXPECT_EQ(app.settings.keys[kKey],
              (FakeApp::Settings{{"RomPath", ""}, {"MamePath", ""}, {"MameOptions", ""}}));

    // Only the events are cleared; the key stored by the first start stays, so the second start
    // must read it and show the main window alone.
    app.dialogs.events.clear();
    Start();
    EXPECT_EQ(app.dialogs.events, (std::vector<std::string>{"show 102", "end 102"}));
    // An empty stored ROM path lists no folder at all.
    EXPECT_TRUE(main.list.listed.empty());
}

TEST_F(VelmoraAppTest, CancelAtFirstStartStoresNothingAndOpensAnEmptyMainWindow) {
    Start();  // the path setup dialog is left with Escape
    // Leaving the dialog stores nothing, not even an empty key.
    EXPECT_TRUE(app.settings.keys.empty());
    EXPECT_TRUE(main.list.entries.empty());
    // The main window still opens after the cancelled setup, and its end is the last event.
    EXPECT_EQ(app.dialogs.events.back(), "end 102");
}

// These are checked inside the main window's script, since they are set while the dialog
// initialises and the test can only look at them while it is shown.
TEST_F(VelmoraAppTest, InitialisationExtendsTheSystemMenuSetsIconsAndLocksThePane) {
    StoreSettings("/usr/games/mame", "", "");
    Start([this](CVelmoraDlg& dialog) {
        // The system menu gains exactly one command, the About item, with its menu text.
        EXPECT_EQ(
            main.systemMenu,
            (std::vector<std::pair<unsigned, std::string>>{{IDM_ABOUTBOX, "&About Velmora..."}}));
        EXPECT_TRUE(main.iconsSet);
        EXPECT_TRUE(main.pane.readOnly);
        EXPECT_EQ(dialog.Settings().MamePath, "/usr/games/mame");
    });
}

// Confirming without changing anything still saves: all three values are written, in the order
// RomPath, MamePath, MameOptions, and the ROM folder is listed again.
TEST_F(VelmoraAppTest, EveryOkSavesAllThreeValuesAndRefreshes) {
    StoreSettings("/m", "/roms", "");
    main.list.directories["/roms"] = {"a.zip"};
    // This script confirms straight away, keeping the values the dialog was opened with.
    app.dialogs.scripts[IDD_PATHSETUP].push_back(
        [](CDialog& dialog, FakeDialogView&) { dialog.OnCommand(kIdOk); });
    Start([](CVelmoraDlg& dialog) { dialog.OnCommand(ID_FILE_SETUPPATHS); });
    EXPECT_EQ(app.settings.writes,
              (std::vector<std::string>{"RomPath", "MamePath", "MameOptions"}));
    // Two listings of /roms: one at start-up and one after the OK.
    EXPECT_EQ(main.list.listed, (std::vector<std::string>{"/roms", "/roms"}));
}

// An emulator path's game names are asked for only once: setups confirming /m, /other and /other
// ask twice, because /m is already asked for and the second /other repeats the first.
TEST_F(VelmoraAppTest, GameNamesAreAskedForOnceForEachEmulatorPath) {
    StoreSettings("/m", "", "");
    for (const char* path : {"/m", "/other", "/other"}) {
        // One script for each setup command, queued in the order of the three commands below.
        app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm(path, "", ""));
    }
    Start([](CVelmoraDlg& dialog) {
        for (int i = 0; i < 3; ++i) {
            dialog.OnCommand(ID_FILE_SETUPPATHS);
        }
    });
    EXPECT_EQ(app.gameNames.askedOf, (std::vector<std::string>{"/m", "/other"}));

    // A first start asks once, for the path just entered; an empty path is not asked.
    app.settings.keys.clear();
    app.gameNames.askedOf.clear();
    app.dialogs.scripts[IDD_PATHSETUP] = {FakeApp::TypeAndConfirm("/first", "", "")};
    Start();
    // The second start has no script, so its path setup dialog closes as with Escape and leaves
    // the emulator path empty, and an empty path is never asked about.
    app.dialogs.scripts[IDD_PATHSETUP].clear();
    // Clearing the key again makes this start a first start too, instead of one that reads /first
    // back.
    app.settings.keys.clear();
    Start();
    EXPECT_EQ(app.gameNames.askedOf, (std::vector<std::string>{"/first"}));
}

// An edit in the dialog followed by Cancel leaves both the running settings and the stored ones as
// they were.
TEST_F(VelmoraAppTest, CancelAfterEditingChangesNothing) {
    StoreSettings("/m", "/roms", "-w");
    app.dialogs.scripts[IDD_PATHSETUP].push_back([](CDialog& dialog, FakeDialogView& view) {
        // The edit goes straight into the fake view's field, as typing would, before Cancel
        // discards it.
        view.items[IDC_MAMEPATH] = "/other";
        dialog.OnCommand(kIdCancel);
    });
    Start([](CVelmoraDlg& dialog) {
        dialog.OnCommand(ID_FILE_SETUPPATHS);
        EXPECT_EQ(dialog.Settings().MamePath, "/m");
    });
    EXPECT_TRUE(app.settings.writes.empty());
    EXPECT_EQ(main.list.listed.size(), 1u);  // only the refresh at start-up
}

// Confirming an empty ROM path and then refreshing lists nothing more: the entries from start-up
// stay and no failure text appears.
TEST_F(VelmoraAppTest, ClearingTheRomPathKeepsTheOldEntries) {
    StoreSettings("/m", "/roms", "");
    main.list.directories["/roms"] = {"a.zip"};
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/m", "", ""));
    Start([](CVelmoraDlg& dialog) {
        dialog.OnCommand(ID_FILE_SETUPPATHS);
        dialog.OnCommand(ID_FILE_REFRESH);
    });
    EXPECT_EQ(main.list.entries, (std::vector<std::string>{"a.zip"}));
    EXPECT_EQ(main.list.listed, (std::vector<std::string>{"/roms"}));
    EXPECT_EQ(main.list.failure, "");
}

// A folder that cannot be listed is said in the list, with the system's reason, and never in a
// message box, since it may be so at every start; the next listing that works takes it away.
TEST_F(VelmoraAppTest, AFolderThatCannotBeListedIsSaidInTheListWithItsReason) {
    // /gone has no entry among the fake directories, so the listing at start-up fails, with the
    // reason that appears in the expected text.
    StoreSettings("/m", "/gone", "");
    main.list.directories["/roms"] = {"a.zip"};
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/m", "/roms", ""));
    std::vector<std::string> failures;
    Start([&](CVelmoraDlg& dialog) {
        // The failure text is read before and after the setup command, while the main window is
        // still shown.
        failures.push_back(main.list.failure);
        dialog.OnCommand(ID_FILE_SETUPPATHS);
        failures.push_back(main.list.failure);
    });
    EXPECT_EQ(failures,
              (std::vector<std::string>{
                  "The ROM folder /gone cannot be read: No such file or directory.", ""}));
    // Once the failure text is gone, the entries come from the folder typed into the setup dialog.
    EXPECT_EQ(main.list.entries, (std::vector<std::string>{"a.zip"}));
    EXPECT_TRUE(app.messageBox.shown.empty());
    // Without a reason, the sentence ends right after cannot be read, with no colon left over.
    EXPECT_EQ(UnreadableRomFolderText("/r", ""), "The ROM folder /r cannot be read.");
}

// Refresh reads the folder again as an OK does, without saving; each listing, and each way of
// closing the path setup dialog, keeps the selection on the same file while it is listed.
TEST_F(VelmoraAppTest, RefreshRereadsTheFolderAndTheSelectionStaysOnItsFile) {
    StoreSettings("/m", "/roms", "");
    main.list.directories["/roms"] = {"b.zip", "c.zip"};
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/m", "/roms", ""));
    std::vector<std::vector<std::string>> seen;
    std::vector<std::string> selected;
    Start([&](CVelmoraDlg& dialog) {
        const auto look = [&] {
            seen.push_back(main.list.entries);
            // A negative index means nothing is selected, recorded as an empty name.
            selected.push_back(main.list.selected < 0 ? "" : main.list.entries[main.list.selected]);
        };
        // Index 1 is c.zip in the listing made at start-up, when the folder held b.zip and c.zip.
        main.list.selected = 1;  // c.zip
        // A new first entry moves c.zip to index 2, so the selection can only stay on it if it
        // follows the file name rather than the index.
        main.list.directories["/roms"] = {"a.zip", "b.zip", "c.zip"};
        dialog.OnCommand(ID_FILE_REFRESH);
        look();
        dialog.OnCommand(ID_FILE_SETUPPATHS);  // OK
        look();
        // c.zip is gone from the folder, so after this refresh nothing is selected.
        main.list.directories["/roms"] = {"a.zip", "b.zip"};
        dialog.OnCommand(ID_FILE_REFRESH);
        look();
    });
    EXPECT_EQ(seen,
              (std::vector<std::vector<std::string>>{
                  {"a.zip", "b.zip", "c.zip"}, {"a.zip", "b.zip", "c.zip"}, {"a.zip", "b.zip"}}));
    EXPECT_EQ(selected, (std::vector<std::string>{"c.zip", "c.zip", ""}));
    EXPECT_EQ(app.settings.writes.size(), 3u);  // the OK alone saved
}

// However the path setup dialog closes, typing goes on in the list.
TEST_F(VelmoraAppTest, TheListHasTheFocusAfterThePathSetupDialog) {
    // Four ways out of the path setup dialog, each run as a start of its own against the same
    // stored settings.
    const struct {
        const char* name;
        FakeDialogRunner::Script dialog;  // null: nobody acts, as with Escape
        unsigned command;                 // 0: a double-click without an emulator path
    } ways[] = {
        {"OK", FakeApp::TypeAndConfirm("", "/roms", ""), ID_FILE_SETUPPATHS},
        {"Cancel", [](CDialog& d, FakeDialogView&) { d.OnCommand(kIdCancel); }, ID_FILE_SETUPPATHS},
        {"Escape", nullptr, ID_FILE_SETUPPATHS},
        {"after the message that asks for the emulator", nullptr, 0},
    };
    // The empty emulator path makes the double-click case show its message and then the path setup
    // dialog, which has no script and so closes as with Escape.
    StoreSettings("", "/roms", "");
    main.list.directories["/roms"] = {"pacman.zip"};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The Escape and double-click cases queue no script, so the dialog closes as if Escape
        // were pressed.
        if (way.dialog) {
            app.dialogs.scripts[IDD_PATHSETUP].push_back(way.dialog);
        }
        std::vector<int> focused;
        Start([&](CVelmoraDlg& dialog) {
            // Cleared so that only the focus set by the command is seen, not any focus set while
            // the main window initialised.
            main.focused.clear();
            main.list.selected = 0;
            if (way.command != 0) {
                dialog.OnCommand(way.command);
            } else {
                dialog.OnListDoubleClick(IDC_ROMLIST);
            }
            focused = main.focused;
        });
        // Exactly one focus change, to the ROM list, whichever way the dialog closed.
        EXPECT_EQ(focused, std::vector<int>{IDC_ROMLIST});
    }
}

// The guide's command says why the guide did not show, and where it is; a front end that has
// no guide to offer (Windows) never sends the command, and nothing happens if it did.
TEST_F(VelmoraAppTest, TheUserGuideThatCannotBeShownIsExplained) {
    // Both failure messages are expected to name this location; the opening result set on the fake
    // guide decides which message, if any, appears.
    const std::string location = "/usr/share/velmora/guide/index.html";
    const struct {
        UserGuide::Opening opening;
        std::vector<std::string> shown;
    } cases[] = {
        {UserGuide::Opening::Opened, {}},
        {UserGuide::Opening::NotInstalled,
         {"The user guide could not be opened: the file " + location + " does not exist."}},
        {UserGuide::Opening::NoViewer,
         {"The user guide could not be opened, since no web browser was found to show it. Open "
          "the file " +
          location + " in a web browser."}},
    };
    StoreSettings("", "", "");
    for (const auto& c : cases) {
        // A new fake guide each round, so its count of openings starts at zero.
        testing::FakeUserGuide guide;
        guide.opening = c.opening;
        // The services are shared by every later start, so the pointer is set again each round and
        // cleared after the loop.
        app.services.guide = &guide;
        app.messageBox.shown.clear();
        Start([](CVelmoraDlg& dialog) { dialog.OnCommand(ID_HELP_USERGUIDE); });
        std::vector<std::string> shown;
        for (const auto& [text, icon] : app.messageBox.shown) {
            shown.push_back(text);
            EXPECT_EQ(icon, MessageIcon::Exclamation);
        }
        EXPECT_EQ(shown, c.shown);
        // The guide is tried exactly once for each command, even when opening fails.
        EXPECT_EQ(guide.opened, 1);
    }
    app.services.guide = nullptr;
    app.messageBox.shown.clear();
    // Without a guide service, the command still counts as handled and shows nothing.
    Start([](CVelmoraDlg& dialog) { EXPECT_TRUE(dialog.OnCommand(ID_HELP_USERGUIDE)); });
    EXPECT_TRUE(app.messageBox.shown.empty());
}

// A save can fail in three ways: the key cannot be created, one value cannot be written, or the
// key cannot be closed. Each gives one message, and the edited values still apply for the run.
TEST_F(VelmoraAppTest, FailedSaveIsReportedAndTheEditedValuesStillApply) {
    struct SaveFailure {
        bool createFails;
        std::string failingValue;
        bool closeFails;
    };
    for (const SaveFailure& failure :
         {SaveFailure{true, "", false}, SaveFailure{false, "RomPath", false},
          SaveFailure{false, "", true}}) {
        // The rounds share the fixture, so the stored values, failure switches, writes and
        // messages are reset each time.
        StoreSettings("/old", "", "old");
        app.settings.createFails = failure.createFails;
        app.settings.failingValue = failure.failingValue;
        app.settings.closeFails = failure.closeFails;
        app.settings.writes.clear();
        app.messageBox.shown.clear();
        app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/new", "", "new"));
        Start([](CVelmoraDlg& dialog) {
            dialog.OnCommand(ID_FILE_SETUPPATHS);
            EXPECT_EQ(dialog.Settings().MamePath, "/new");
        });
        ASSERT_EQ(app.messageBox.shown.size(), 1u);
        EXPECT_EQ(app.messageBox.shown[0].first, kSettingsNotSavedText);
        if (!failure.createFails) {
            // A failed write does not stop the ones after it.
            EXPECT_EQ(app.settings.writes.size(), 3u);
            // RomPath is the first write in the order and the one that fails, yet MamePath after
            // it is still stored.
            EXPECT_EQ(app.settings.keys[kKey]["MamePath"], "/new");
        }
    }
}

// A double-click with an empty emulator path shows the message asking for it and then the path
// setup dialog, whose confirmed path applies at once; no script file is written and no process is
// started.
TEST_F(VelmoraAppTest, DoubleClickWithoutEmulatorPathAsksForItAndLaunchesNothing) {
    StoreSettings("", "/roms", "");
    main.list.directories["/roms"] = {"pacman.zip"};
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/m", "/roms", ""));
    Start([this](CVelmoraDlg& dialog) {
        main.list.selected = 0;
        dialog.OnListDoubleClick(IDC_ROMLIST);
        EXPECT_EQ(dialog.Settings().MamePath, "/m");
    });
    ASSERT_EQ(app.messageBox.shown.size(), 1u);
    EXPECT_EQ(app.messageBox.shown[0].first, VELMORA_TEXT_NOMAMEPATH);
    EXPECT_EQ(app.processes.created, 0);
    EXPECT_EQ(app.scriptFile.writes, 0);
}

// Each launch failure gives at most one message box, with its own text and icon, and none of them
// opens the path setup dialog.
TEST_F(VelmoraAppTest, ALaunchThatDoesNotRunIsExplainedInAMessageBox) {
    struct FailureCase {
        std::string entry;
        ScriptFile::Result script;
        bool pipeFails;
        bool startFails;
        std::string message;  // empty: no box at all
        MessageIcon icon;
    };
    // An entry named like an option is refused; a script file that cannot be opened shows no box
    // here; a failed write shows the disk-full text with the Stop icon; a failing pipe or process
    // start has its own text; a renamed entry is named in its message.
    const FailureCase cases[] = {
        {"-listxml.zip", ScriptFile::Result::Written, false, false, OptionLikeGameText("-listxml"),
         MessageIcon::Exclamation},
        {"pacman.zip", ScriptFile::Result::CannotOpen, false, false, "", MessageIcon::Exclamation},
        {"pacman.zip", ScriptFile::Result::WriteFailed, false, false,
         "Disk full while accessing C:\\TEMP\\mame.bat.", MessageIcon::Stop},
        {"pacman.zip", ScriptFile::Result::Written, true, false, kPipeErrorText,
         MessageIcon::Exclamation},
        {"pacman.zip", ScriptFile::Result::Written, false, true,
         "Unable to create M.A.M.E. process", MessageIcon::Exclamation},
        {"lodz.zip", ScriptFile::Result::Written, false, false, EntryNameChangedText("lodz.zip"),
         MessageIcon::Exclamation},
    };
    // Set once for all rounds, but only the round whose entry is lodz.zip lists that name, so only
    // that round meets a changed name.
    main.list.changedNames = {"lodz.zip"};
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Each round stores the same paths and lists its entry as the only file, so index 0 below
        // is that entry.
        StoreSettings("C:\\MAME\\mame.exe", "C:\\roms", "");
        main.list.directories["C:\\roms"] = {c.entry};
        app.scriptFile.result = c.script;
        app.processes.script.pipeFails = c.pipeFails;
        app.processes.script.startFails = c.startFails;
        app.messageBox.shown.clear();
        // Cleared so that the check after the start sees only this round's main window.
        app.dialogs.events.clear();
        Start([this](CVelmoraDlg& dialog) {
            main.list.selected = 0;
            dialog.OnListDoubleClick(IDC_ROMLIST);
        });
        if (c.message.empty()) {
            EXPECT_TRUE(app.messageBox.shown.empty());
        } else {
            ASSERT_EQ(app.messageBox.shown.size(), 1u);
            EXPECT_EQ(app.messageBox.shown[0].first, c.message);
            EXPECT_EQ(app.messageBox.shown[0].second, c.icon);
        }
        // Only a missing emulator path asks for the paths.
        EXPECT_EQ(app.dialogs.events, (std::vector<std::string>{"show 102", "end 102"}));
    }
}

// The selected entry's name without .zip becomes the game name in a one-line batch script,
// followed by the quoted ROM folder and the stored options and ending in CR LF; the emulator's
// output reaches the pane with its line ending turned into CR LF.
TEST_F(VelmoraAppTest, DoubleClickLaunchesTheSelectedEntryIntoThePane) {
    StoreSettings("C:\\MAME\\mame.exe", "C:\\roms", "-window");
    main.list.directories["C:\\roms"] = {"galaga.zip", "pacman.zip"};
    // Output that the fake process has waiting to be read once it starts.
    app.processes.script.pending = {"loading pacman\n"};
    Start([this](CVelmoraDlg& dialog) {
        main.list.selected = 1;
        dialog.OnListDoubleClick(IDC_ROMLIST);
    });
    EXPECT_EQ(app.scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame pacman -rp \"C:\\roms\" -window\r\n");
    EXPECT_EQ(main.pane.Text(), "loading pacman\r\n");
}

// Exit and OK end the main dialog with kIdOk and Cancel ends it with kIdCancel; none of them
// launches the selected entry or saves anything.
TEST_F(VelmoraAppTest, ExitEnterEscapeEndTheProgramWithoutLaunching) {
    StoreSettings("/m", "/roms", "");
    main.list.directories["/roms"] = {"pacman.zip"};
    for (const auto& [command, result] : {std::pair{ID_FILE_EXIT, kIdOk}, std::pair{kIdOk, kIdOk},
                                          std::pair{kIdCancel, kIdCancel}}) {
        // The init-capture copies the structured binding, which a C++17 lambda cannot capture
        // directly.
        Start([this, command = command](CVelmoraDlg& dialog) {
            main.list.selected = 0;
            dialog.OnCommand(command);
        });
        EXPECT_EQ(app.dialogs.lastView.result, result);
        EXPECT_EQ(app.processes.created, 0);
        EXPECT_TRUE(app.settings.writes.empty());
    }
}

// OnSysCommand returns whether it opened About, which shows and ends one dialog. 0x0010 through
// 0x001F open it, and so does 0x10010, whose low 16 bits match 0x0010; 0x0020, just past that
// range, and 0xF060 do not.
TEST_F(VelmoraAppTest, AboutOpensFromTheMenuAndFromSystemCommandsInItsRange) {
    StoreSettings("/m", "", "");
    struct SystemCommand {
        unsigned id;
        bool opensAbout;
    };
    Start([this](CVelmoraDlg& dialog) {
        for (const SystemCommand& command :
             {SystemCommand{0x0010, true}, SystemCommand{0x001F, true},
              SystemCommand{0x10010, true}, SystemCommand{0x0020, false},
              SystemCommand{0xF060, false}}) {
            app.dialogs.events.clear();
            EXPECT_EQ(dialog.OnSysCommand(command.id), command.opensAbout) << command.id;
            EXPECT_EQ(app.dialogs.events.size(), command.opensAbout ? 2u : 0u) << command.id;
        }
        app.dialogs.events.clear();
        dialog.OnCommand(ID_HELP_ABOUT);
        EXPECT_EQ(app.dialogs.events, (std::vector<std::string>{"show 100", "end 100"}));
    });
}

// Two About dialogs in a row each put the same text into the version field, and each returns
// kIdCancel when no script acts on it.
TEST(AboutDlgTest, ShowsTheSameVersionLineOnEveryOpening) {
    FakeApp app;
    for (int opening = 0; opening < 2; ++opening) {
        CAboutDlg about(app.dialogs);
        EXPECT_EQ(about.DoModal(), kIdCancel);
        EXPECT_EQ(app.dialogs.lastView.items[IDC_VERSION],
                  "Velmora Version 1.0 Release Candidate 2");
    }
}

// The expected values fit (extent - 32 + 1) / 2 in integer division: 34 across a width of 100 and
// 9 down a height of 50. For an empty rectangle, -31 / 2 gives -15, where rounding down would give
// -16.
TEST(MinimizedIconTest, CentresTheIconTruncatingTowardZero) {
    EXPECT_EQ(MinimizedIconOrigin(0, 0, 0, 0, 32, 32).x, -15);
    EXPECT_EQ(MinimizedIconOrigin(0, 0, 0, 0, 32, 32).y, -15);
    EXPECT_EQ(MinimizedIconOrigin(0, 0, 100, 50, 32, 32).x, 34);
    EXPECT_EQ(MinimizedIconOrigin(0, 0, 100, 50, 32, 32).y, 9);
}

// Settings that are stored but cannot be read are not a first start: the user learns which
// and why, the paths set then apply for the run, and the settings are never written over.
TEST_F(VelmoraAppTest, UnreadableSettingsAreNamedAndKept) {
    // Stored settings that cannot be read lead to the path setup dialog, as at a first start, and
    // then to two messages: one naming the file and the reason, one saying the settings were not
    // saved. Nothing is written, and the typed paths apply for this run.
    StoreSettings("/m", "/roms", "-w");
    app.settings.unreadable =
        UnreadableSettings{"/home/u/.config/Tarnwick/Velmora.conf", "Permission denied"};
    main.list.directories["/new"] = {"pacman.zip"};
    app.dialogs.scripts[IDD_PATHSETUP].push_back(FakeApp::TypeAndConfirm("/n", "/new", ""));
    // The newly typed emulator path is the one in use, not the stored /m.
    Start([](CVelmoraDlg& dialog) { EXPECT_EQ(dialog.Settings().MamePath, "/n"); });
    ASSERT_EQ(app.messageBox.shown.size(), 2u);
    EXPECT_EQ(app.messageBox.shown[0],
              std::make_pair(std::string("The settings file /home/u/.config/Tarnwick/Velmora.conf "
                                         "cannot be read (Permission denied). Velmora leaves it "
                                         "as it is."),
                             MessageIcon::Exclamation));
    EXPECT_EQ(app.messageBox.shown[1].first, kSettingsNotSavedText);
    EXPECT_EQ(app.dialogs.events,
              (std::vector<std::string>{"show 130", "end 130", "show 102", "end 102"}));
    EXPECT_TRUE(app.settings.writes.empty());
    // The stored value is left as it was.
    EXPECT_EQ(app.settings.keys[kKey]["MamePath"], "/m");
    EXPECT_EQ(main.list.entries, (std::vector<std::string>{"pacman.zip"}));
}

// Both views are off until chosen; each choice is kept in a section of its own, never among
// the three settings, and a choice that cannot be kept still applies.
TEST_F(VelmoraAppTest, TheViewsAreOffUntilChosenAndKeptInTheirOwnSection) {
    // Both view items start unchecked, and each command flips one; each state is applied to the
    // list, first at start-up and then after every command.
    StoreSettings("/m", "", "");
    Start([this](CVelmoraDlg& dialog) {
        EXPECT_EQ(main.checkedItems, (std::map<unsigned, bool>{{ID_VIEW_ONLYGAMESTHATRUN, false},
                                                               {ID_VIEW_HIDECLONES, false}}));
        dialog.OnCommand(ID_VIEW_ONLYGAMESTHATRUN);
        dialog.OnCommand(ID_VIEW_HIDECLONES);
        dialog.OnCommand(ID_VIEW_ONLYGAMESTHATRUN);
    });
    // Four applications: one at start-up and one for each of the three commands, each changing a
    // single option.
    EXPECT_EQ(
        main.list.viewOptions,
        (std::vector<ViewOptions>{{false, false}, {true, false}, {true, true}, {false, true}}));
    // The View section ends with the last states, written as true and false, while the key with
    // the three path settings holds only its own values.
    EXPECT_EQ(app.sections.sections["View"],
              (SectionValues{{"HideClones", "true"}, {"OnlyGamesThatRun", "false"}}));
    EXPECT_EQ(app.settings.keys[kKey],
              (FakeApp::Settings{{"MamePath", "/m"}, {"RomPath", ""}, {"MameOptions", ""}}));

    main.list.viewOptions.clear();
    // Writing the section now fails. The state read back at start is still applied and the toggle
    // still takes effect, but the stored value stays true and no message box appears.
    app.sections.writeFails = true;
    Start([this](CVelmoraDlg& dialog) {
        EXPECT_EQ(main.checkedItems[ID_VIEW_HIDECLONES], true);
        dialog.OnCommand(ID_VIEW_HIDECLONES);
        EXPECT_EQ(main.checkedItems[ID_VIEW_HIDECLONES], false);
    });
    EXPECT_EQ(main.list.viewOptions, (std::vector<ViewOptions>{{false, true}, {false, false}}));
    EXPECT_EQ(app.sections.sections["View"]["HideClones"], "true");
    EXPECT_TRUE(app.messageBox.shown.empty());

    // Anything but "true" is off.
    app.sections.sections["View"] = {{"HideClones", "1"}, {"OnlyGamesThatRun", "TRUE"}};
    main.list.viewOptions.clear();
    Start();
    // Neither 1 nor TRUE turns an option on, so this start applies both as off.
    EXPECT_EQ(main.list.viewOptions, (std::vector<ViewOptions>{{false, false}}));
}

}  // namespace
}  // namespace velmora
