// The real program's windows on their templates, driven the way a user would drive them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>

#include "app/velmora_app.h"
#include "platform/win32/win32_help.h"
#include "platform/win32/win32_module.h"
#include "platform/win32/win32_services.h"
#include "res/resource.h"
#include "ui/launch_report.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

constexpr char kKeyPath[] = "Software\\Tarnwick\\Velmora";

// Reads at most 511 characters, since the buffer holds 512 with its terminating null; the text is
// empty when the call fails, because the buffer starts zeroed.
std::string TextOf(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// Plays the user: whenever the dialog that takes input has the caption the next step waits
// for, the step acts on it. Runs on a thread timer, which every modal loop dispatches.
class User {
public:
    using Action = std::function<void(HWND)>;
    // The caption must equal the dialog's caption exactly before the step may act.
    struct Step {
        Step(std::string caption, Action action, std::function<bool(HWND)> ready = {})
            : caption(std::move(caption)), action(std::move(action)), ready(std::move(ready)) {}

        std::string caption;
        Action action;
        // When set, the step waits until this holds, and may act on the window the step
        // before acted on.
        std::function<bool(HWND)> ready;
    };

    // Only one User can be served at a time, because the static Tick reaches it through the single
    // pointer s_current. A timer with no window posts WM_TIMER to this thread every 20 ms, and the
    // loop that dispatches it calls Tick.
    explicit User(std::deque<Step> steps) : m_steps(std::move(steps)) {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 20, Tick);
    }
    // Clearing s_current makes any tick still queued after destruction do nothing.
    ~User() {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }

    // The caption of each dialog a step acted on, in order, plus "unexpected <caption>" for each
    // window closed because no step took it.
    std::vector<std::string> seen;

private:
    // Callback for EnumThreadWindows. It stops at the first visible, enabled window of the dialog
    // class, and returning FALSE ends the enumeration. A disabled owner under a modal box is
    // therefore passed over in favour of the box.
    static BOOL CALLBACK FindInputDialog(HWND window, LPARAM found) {
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window) &&
            std::string(className) == "#32770") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (s_current != nullptr) {
            s_current->OnTick();
        }
    }
    // Each tick acts on at most one dialog and runs at most one step. When no dialog takes input,
    // the tick does nothing.
    void OnTick() {
        HWND dialog = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindInputDialog,
                            reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr) {
            return;
        }
        const std::string caption = TextOf(dialog);
        const Step* next = m_steps.empty() ? nullptr : &m_steps.front();
        // Only a step with a ready condition may act on the window the step before it acted on,
        // such as the main window after a launch was started.
        const bool waitsHere = next != nullptr && next->ready && caption == next->caption;
        // A window acted on is soon gone or covered; any other must be the next step's.
        const bool stays = dialog == m_lastActedOn && !waitsHere;
        // A tick is skipped when there are no steps left, when the caption differs, when the same
        // window stays and nothing waits on it, or when the wait has not yet come true. In any of
        // these cases the unexpected count grows.
        if (stays || next == nullptr || caption != next->caption ||
            (waitsHere && !next->ready(dialog))) {
            // Close a window that stays unexpected, so a broken flow fails instead of hanging.
            if (++m_unexpectedTicks > 500) {
                // At 20 ms a tick, 501 ticks come to about ten seconds before the window is
                // cancelled.
                seen.push_back("unexpected " + caption);
                ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                // Recording the cancelled window keeps it from being taken for the next step's
                // window while it closes.
                m_lastActedOn = dialog;
                m_unexpectedTicks = 0;
            }
            return;
        }
        m_unexpectedTicks = 0;
        seen.push_back(caption);
        // The action is copied out because pop_front destroys the step. The steps are advanced and
        // the window recorded before the action runs, so any later tick sees the next step.
        const Action action = next->action;
        m_steps.pop_front();
        m_lastActedOn = dialog;
        action(dialog);
    }

    static User* s_current;
    std::deque<Step> m_steps;
    // Timer id from SetTimer, needed to kill it in the destructor.
    UINT_PTR m_timer = 0;
    HWND m_lastActedOn = nullptr;
    // Consecutive ticks without a matching step; reset whenever a step runs or a window is
    // cancelled.
    int m_unexpectedTicks = 0;
};
User* User::s_current = nullptr;

// Posted, not sent, so the timer callback returns first and the dialog's own loop handles the
// command later.
void Press(HWND dialog, int id) {
    ::PostMessageA(dialog, WM_COMMAND, id, 0);
}

// The size is the text length plus one for the terminating null. The string is then cut to the
// count actually copied, which drops that null.
std::string PaneText(HWND main) {
    HWND pane = ::GetDlgItem(main, IDC_OUTPUT);
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(pane)) + 1, '\0');
    text.resize(::GetWindowTextA(pane, text.data(), static_cast<int>(text.size())));
    return text;
}

// A ready condition for a step: it holds once the pane's text contains part, which lets a step
// wait for a launch's output.
std::function<bool(HWND)> PaneHolds(std::string part) {
    return [part](HWND main) { return PaneText(main).find(part) != std::string::npos; };
}

// Double-clicks the ROM list's entry of that name.
void DoubleClick(HWND main, const char* entry) {
    // With -1, LB_SELECTSTRING searches from the start of the list and selects the first entry
    // that begins with the given text. The posted LBN_DBLCLK then reaches the main window as the
    // list's own notification would.
    HWND list = ::GetDlgItem(main, IDC_ROMLIST);
    ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    ::PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_ROMLIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(list));
}

// The text of a message box: its static controls other than the icon.
std::string MessageText(HWND box) {
    // Static controls are joined in window order, with no separator between them.
    std::string text;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        ::GetClassNameA(child, className, sizeof className);
        if (::lstrcmpiA(className, "Static") == 0) {
            text += TextOf(child);
        }
    }
    return text;
}

// True once the process is gone, or within a generous wait for a process being ended.
bool Ends(DWORD id) {
    // A process that can no longer be opened counts as ended.
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, id);
    if (process == nullptr) {
        return true;
    }
    // Waits up to 30 seconds for the process to end.
    const bool ended = ::WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

class AppWindowTest : public ::testing::Test {
protected:
    // With no stored settings, the program starts as on first start and asks for paths.
    void SetUp() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKeyPath); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKeyPath); }

    // The program runs on this thread, and the User's timer drives its windows while it runs.
    // Steps must therefore be in place before the call, and the test expects InitInstance to
    // return FALSE.
    void RunProgram() {
        win32::Win32Services services(::GetModuleHandleA(nullptr));
        CVelmoraApp app(services.App());
        EXPECT_FALSE(app.InitInstance());
    }

    // Return codes are not checked. Each value's size counts its terminating null, as REG_SZ
    // requires.
    void StoreSettings(const std::string& mamePath, const std::string& romPath,
                       const std::string& options) {
        HKEY key = nullptr;
        ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                          nullptr);
        for (const auto& [name, value] :
             {std::pair{"MamePath", mamePath}, std::pair{"RomPath", romPath},
              std::pair{"MameOptions", options}}) {
            ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
        }
        ::RegCloseKey(key);
    }

    // True only when the key can be opened for reading, that is, when the program stored settings.
    bool KeyExists() {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        ::RegCloseKey(key);
        return true;
    }
};

TEST_F(AppWindowTest, FirstStartAsksForPathsThenShowsTheFilledMainWindow) {
    ScratchFolder roms("app-roms");
    roms.Touch("pacman.zip");
    roms.Touch("galaga.zip");
    std::vector<std::string> listed;
    bool paneReadOnly = false;
    std::string lastSystemEntry;
    bool iconsSet = false;
    std::string versionLine;
    User user({
        {"Velmora - Path Setup",
         [&](HWND dialog) {
             ::SetDlgItemTextA(dialog, IDC_MAMEPATH, "C:\\MAME\\mame.exe");
             ::SetDlgItemTextA(dialog, IDC_ROMPATH, roms.Path().c_str());
             Press(dialog, IDOK);
         }},
        {"Velmora",
         [&](HWND main) {
             // The count is asked again on each pass, so the loop reads every entry the list
             // holds.
             HWND list = ::GetDlgItem(main, IDC_ROMLIST);
             for (LRESULT i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                 char entry[MAX_PATH] = {};
                 ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
                 listed.push_back(entry);
             }
             paneReadOnly =
                 (::GetWindowLongA(::GetDlgItem(main, IDC_OUTPUT), GWL_STYLE) & ES_READONLY) != 0;
             HMENU menu = ::GetSystemMenu(main, FALSE);
             const int count = ::GetMenuItemCount(menu);
             char entry[64] = {};
             ::GetMenuStringA(menu, count - 1, entry, sizeof entry, MF_BYPOSITION);
             // The last system menu item counts only when it is the About entry and a separator
             // comes just before it.
             if (::GetMenuItemID(menu, count - 1) == IDM_ABOUTBOX &&
                 (::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR) != 0) {
                 lastSystemEntry = entry;
             }
             // Both the big and the small icon must be set.
             iconsSet = ::SendMessageA(main, WM_GETICON, ICON_BIG, 0) != 0 &&
                        ::SendMessageA(main, WM_GETICON, ICON_SMALL, 0) != 0;
             // Any id whose low four bits are dropped by the mask reaches About.
             ::PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0);
         }},
        {"About Velmora",
         [&](HWND about) {
             versionLine = TextOf(::GetDlgItem(about, IDC_VERSION));
             Press(about, IDCANCEL);
         }},
        {"Velmora", [](HWND main) { Press(main, IDOK); }},
    });

    // Four windows in order: path setup, main window, About box, and the main window again after
    // About closed.
    RunProgram();

    EXPECT_EQ(user.seen, (std::vector<std::string>{"Velmora - Path Setup", "Velmora",
                                                   "About Velmora", "Velmora"}));
    // galaga.zip comes before pacman.zip, even though pacman.zip was made first.
    EXPECT_EQ(listed, (std::vector<std::string>{"galaga.zip", "pacman.zip"}));
    EXPECT_TRUE(paneReadOnly);
    EXPECT_EQ(lastSystemEntry, "&About Velmora...");
    EXPECT_TRUE(iconsSet);
    EXPECT_EQ(versionLine, "Velmora Version 1.0 Release Candidate 2");
    // Pressing OK in path setup stored the settings.
    EXPECT_TRUE(KeyExists());
}

TEST_F(AppWindowTest, CancelAtFirstStartStoresNothingAndEscapeEndsTheProgram) {
    LRESULT entries = -1;
    User user({
        {"Velmora - Path Setup", [](HWND dialog) { Press(dialog, IDCANCEL); }},
        {"Velmora",
         [&](HWND main) {
             entries = ::SendDlgItemMessageA(main, IDC_ROMLIST, LB_GETCOUNT, 0, 0);
             Press(main, IDCANCEL);
         }},
    });

    RunProgram();

    EXPECT_EQ(user.seen, (std::vector<std::string>{"Velmora - Path Setup", "Velmora"}));
    // With no ROM path chosen, the list stays empty.
    EXPECT_EQ(entries, 0);
    // Cancel in path setup stores nothing.
    EXPECT_FALSE(KeyExists());
}

TEST_F(AppWindowTest, EnterOrEscapeInEitherControlEndsTheProgram) {
    ScratchFolder roms("app-keys");
    roms.Touch("pacman.zip");
    StoreSettings("C:\\MAME\\mame.exe", roms.Path(), "");
    // Four runs, one for each pair of control and key. Stored settings skip path setup, so the
    // main window is the first and only window each run expects.
    for (const int control : {IDC_ROMLIST, IDC_OUTPUT}) {
        for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            User user({
                {"Velmora",
                 [&](HWND main) {
                     // With TRUE, WM_NEXTDLGCTL takes wParam as the control to focus. Selecting
                     // the first entry shows that Enter ends the program even with an entry
                     // chosen, because a launch would keep the window open and make it unexpected.
                     HWND target = ::GetDlgItem(main, control);
                     ::SendMessageA(main, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
                     ::SendDlgItemMessageA(main, IDC_ROMLIST, LB_SETCURSEL, 0, 0);
                     ::PostMessageA(target, WM_KEYDOWN, key, 1);
                 }},
            });

            RunProgram();

            EXPECT_EQ(user.seen, std::vector<std::string>{"Velmora"})
                << "control " << control << ", key " << key;
        }
    }
}

TEST_F(AppWindowTest, F1WithoutAHelpFileOpensTheGuideBesideTheProgram) {
    // The check below is only meaningful when neither a help file nor the guide exists beside the
    // program at the start.
    ASSERT_EQ(win32::ChooseHelp(win32::HelpFilePath(), win32::GuidePath()),
              win32::HelpSource::None);
    ScratchFolder browser("app-browser");
    const BrowserStandIn standIn(browser.Path());
    ScratchFolder guide(ExecutableDirectory() + "\\guide", ScratchFolder::Where::AtPath);
    guide.Touch("index.html");
    // An empty ROM path still brings up the main window directly, with no path setup.
    StoreSettings("C:\\MAME\\mame.exe", "", "");
    User user({
        {"Velmora",
         [](HWND main) {
             // A key as the user presses it: the system turns F1 into WM_HELP.
             ::SetForegroundWindow(main);
             ::SetFocus(::GetDlgItem(main, IDC_ROMLIST));
             // A key-down event followed by its key-up event.
             INPUT keys[2] = {};
             keys[0].type = INPUT_KEYBOARD;
             keys[0].ki.wVk = VK_F1;
             keys[1] = keys[0];
             keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
             ::SendInput(2, keys, sizeof(INPUT));
         }},
        {"Velmora", [](HWND main) { Press(main, IDOK); },
         [&](HWND) { return FileExists(browser.File("browser.exe.ran")); }},
    });

    RunProgram();

    EXPECT_EQ(user.seen, (std::vector<std::string>{"Velmora", "Velmora"}));
    EXPECT_NE(standIn.CommandLine().find(win32::GuidePath()), std::string::npos)
        << standIn.CommandLine();
}

// A launch of output_child, standing in for the emulator, from a ROM list of its modes.
class LaunchWindowTest : public AppWindowTest {
protected:
    // Copies output_child as the emulator. The ROM file names select the child's behaviour.
    void SetUp() override {
        AppWindowTest::SetUp();
        m_folder.MakeFolder("emu");
        m_folder.MakeFolder("roms");
        CopyHelper("output_child.exe", m_folder.File("emu\\mame.exe"));
        for (const char* mode : {"missing.zip", "tree.zip"}) {
            m_folder.Touch(std::string("roms\\") + mode);
        }
        StoreSettings(m_folder.File("emu\\mame.exe"), m_folder.File("roms"), "");
    }

    ScratchFolder m_folder{"app-launch"};
    // The caption that the test expects on the program's message boxes.
    const std::string m_program = win32::ApplicationName();
};

// The second step waits on the same main window until the status line, which contains "exit code",
// has reached the pane.
TEST_F(LaunchWindowTest, StatusOfAFailedLaunchEndsThePane) {
    std::string shown;
    User user({
        {"Velmora", [](HWND main) { DoubleClick(main, "missing.zip"); }},
        {"Velmora",
         [&](HWND main) {
             shown = PaneText(main);
             Press(main, IDOK);
         },
         PaneHolds("exit code")},
    });

    RunProgram();

    EXPECT_EQ(user.seen, (std::vector<std::string>{"Velmora", "Velmora"}));
    // After cmd.exe's echo of the batch line, the emulator's output, then the status line.
    const std::string end =
        "\r\npacman.zip NOT FOUND\r\n"
        "M.A.M.E. ended with exit code 2: required files are missing.\r\n";
    // Guards the substr below against a pane shorter than the expected end.
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << shown;
}

// The first close is refused with No and the second accepted with Yes. Each time the same question
// must be asked.
TEST_F(LaunchWindowTest, ClosingTheWindowDuringALaunchAsksAndYesEndsTheWholeTree) {
    std::vector<std::string> questions;
    std::string shown;
    User user({
        {"Velmora", [](HWND main) { DoubleClick(main, "tree.zip"); }},
        // Keys and clicks are dropped; Alt+F4 asks.
        {"Velmora",
         [](HWND main) {
             HWND list = ::GetDlgItem(main, IDC_ROMLIST);
             HWND pane = ::GetDlgItem(main, IDC_OUTPUT);
             ::PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 1);
             ::PostMessageA(pane, WM_KEYDOWN, VK_RETURN, 1);
             ::PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
             ::PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
             ::PostMessageA(list, WM_SYSKEYDOWN, VK_F4, 1 | (KF_ALTDOWN << 16));
         },
         PaneHolds("\nchild ")},
        {m_program,
         [&](HWND box) {
             questions.push_back(MessageText(box));
             Press(box, IDNO);
         }},
        // The close box: a press and a release on it.
        {"Velmora",
         [](HWND main) {
             ::PostMessageA(main, WM_NCLBUTTONDOWN, HTCLOSE, 0);
             ::PostMessageA(main, WM_LBUTTONUP, 0, 0);
         }},
        {m_program,
         [&](HWND box) {
             questions.push_back(MessageText(box));
             Press(box, IDYES);
         }},
        {"Velmora",
         [&](HWND main) {
             shown = PaneText(main);
             Press(main, IDOK);
         },
         PaneHolds("request.")},
    });

    RunProgram();

    EXPECT_EQ(user.seen, (std::vector<std::string>{"Velmora", "Velmora", m_program, "Velmora",
                                                   m_program, "Velmora"}));
    EXPECT_EQ(questions, (std::vector<std::string>{kEndEmulatorQuestion, kEndEmulatorQuestion}));
    // After cmd.exe's echo of the batch line, the emulator's output, then the outcome line.
    const std::string output = shown.substr(std::min(shown.find("grandchild "), shown.size()));
    std::istringstream lines(output);
    std::string word;
    DWORD grandchild = 0;
    DWORD child = 0;
    // Parses "grandchild N" and then "child M" from the output, taking the process ids the helpers
    // printed.
    lines >> word >> grandchild >> word >> child;
    EXPECT_EQ(output, "grandchild " + std::to_string(grandchild) + "\r\nchild " +
                          std::to_string(child) +
                          "\r\nM.A.M.E. was ended at the user's request.\r\n");
    // Yes must end both the child and the grandchild, not only the process the program started
    // itself.
    EXPECT_TRUE(Ends(child));
    EXPECT_TRUE(Ends(grandchild));
}

}  // namespace
}  // namespace velmora::testing
