// Launches through the real batch file, cmd.exe and runner: every game name arrives intact.
#include <gtest/gtest.h>

#include <fstream>

#include "fakes/fake_services.h"
#include "launch/cmd_dialect.h"
#include "launch/emulator_runner.h"
#include "launch/launch_game.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_output_pane.h"
#include "platform/win32/win32_runner_host.h"
#include "platform/win32/win32_script_encoding.h"
#include "platform/win32/win32_script_file.h"
#include "ui/launch_report.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

struct LaunchCase {
    const char* label;
    const char* entryText;
    const char* gameName;
};

// Test names and failure messages show the case's label, not its bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.label;
}

// Names a ROM file may have; unquoted, each would split the line, expand a variable or run the
// canary batch file.
const LaunchCase kCases[] = {
    {"Ampersand", "a&b.zip", "a&b"},
    {"LeadingAmpersand", "&b.zip", "&b"},
    {"Caret", "a^b.zip", "a^b"},
    {"CaretAmpersand", "a^&b.zip", "a^&b"},
    {"PerCent", "100%.zip", "100%"},
    {"Variable", "%PATH%.zip", "%PATH%"},
    {"DoublePerCent", "%%b%%.zip", "%%b%%"},
    {"Exclamations", "!x!.zip", "!x!"},
    {"Parentheses", "(x).zip", "(x)"},
    {"Spaces", "pac man  2.zip", "pac man  2"},
    {"Separators", "x;y,z=w.zip", "x;y,z=w"},
    {"Quotes", "'q'`b`$x.zip", "'q'`b`$x"},
    {"Plain", "pacman.zip", "pacman"},
    // ANSI code page 1252: é, ï, ÿ, which cmd.exe reads in OEM code page 437.
    {"Accented", "caf\xE9.zip", "caf\xE9"},
    {"AccentsAndBlank", "na\xEFve \xFF.zip", "na\xEFve \xFF"},
};

class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.MakeFolder("emu dir");
        m_scratch.MakeFolder("tmp dir");
        m_emulatorDirectory = m_scratch.File("emu dir");
        CopyHelper("argv_echo_win.exe", m_emulatorDirectory + "\\argv_echo.exe");
        // Run if any part of a name escaped its quotes and became a command of its own.
        for (const char* command : {"b", "x", "y", "z", "w"}) {
            std::ofstream(m_emulatorDirectory + "\\" + command + ".bat")
                << "echo ran> \"" << m_emulatorDirectory << "\\canary.txt\"\r\n";
        }
    }

    // Launches and tells the user about it as the main window does.
    EchoedCall Launch(const std::string& entryText, const PathSettings& settings) {
        win32::Win32OutputPane pane(m_window.Edit());
        const LaunchOutcome outcome = LaunchGame(entryText, settings, pane, m_services);
        EXPECT_NE(outcome.kind, LaunchOutcome::Kind::NoEmulatorPath);
        ShowLaunchOutcome(outcome, m_messageBox);
        return ParseEcho(m_window.EditText());
    }

    ScratchFolder m_scratch{"launch"};
    std::string m_emulatorDirectory;
    // A space in the temporary directory makes the batch file's own path need quotes.
    EnvironmentOverride m_tmp{"TMP", m_scratch.File("tmp dir")};
    TestWindow m_window;
    CmdDialect m_dialect{win32::AnsiCodePage()};
    win32::Win32ScriptFile m_scriptFile;
    win32::Win32ProcessFactory m_processes;
    FakeMessageBox m_messageBox;
    win32::WindowStack m_windows;
    win32::Win32RunnerHost m_host{m_windows};
    win32::CodePageConversion m_encoding;
    LaunchServices m_services{
        m_dialect, win32::AnsiCodePage(), m_scriptFile, m_processes, m_host, nullptr, m_encoding};
};

class LaunchTest : public LaunchFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, GameNameAndRomPathReachTheEmulatorByteForByte) {
    const std::string romPath = m_scratch.File("r o&m%PATH%!x!(y)^");
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", romPath, "-window"};

    const EchoedCall call = Launch(GetParam().entryText, settings);

    EXPECT_TRUE(m_messageBox.shown.empty());
    EXPECT_EQ(call.directory, m_emulatorDirectory);
    const std::vector<std::string> expected{GetParam().gameName, "-rp", romPath, "-window"};
    EXPECT_EQ(call.arguments, expected) << m_window.EditText();
    EXPECT_FALSE(FileExists(m_emulatorDirectory + "\\canary.txt"));
    EXPECT_TRUE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
}

INSTANTIATE_TEST_SUITE_P(HostileNames, LaunchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LaunchTest, RomPathWithTrailingBackslashAndNoOptions) {
    const std::string romPath = m_scratch.Path() + "\\roms\\";
    const EchoedCall call =
        Launch("galaga.zip", {m_emulatorDirectory + "\\argv_echo.exe", romPath, ""});
    const std::vector<std::string> expected{"galaga", "-rp", romPath};
    EXPECT_EQ(call.arguments, expected) << m_window.EditText();
}

TEST_F(LaunchTest, AccentedEmulatorAndRomDirectoryReachTheEmulator) {
    ASSERT_EQ(::GetACP(), 1252u);
    ASSERT_EQ(::GetOEMCP(), 437u);
    m_scratch.MakeFolder("\xE9mu");
    const std::string emulatorDirectory = m_scratch.File("\xE9mu");
    CopyHelper("argv_echo_win.exe", emulatorDirectory + "\\m\xE2me.exe");
    const std::string romPath = m_scratch.File("Jos\xE9\\na\xEFve \xFF");

    const EchoedCall call =
        Launch("caf\xE9.zip", {emulatorDirectory + "\\m\xE2me.exe", romPath, ""});

    EXPECT_TRUE(m_messageBox.shown.empty());
    EXPECT_EQ(call.directory, emulatorDirectory);
    const std::vector<std::string> expected{"caf\xE9", "-rp", romPath};
    EXPECT_EQ(call.arguments, expected) << m_window.EditText();
}

TEST_F(LaunchTest, CharacterTheConsoleCodePageLacksStopsTheLaunchWithAMessage) {
    ASSERT_EQ(::GetOEMCP(), 437u);
    struct Case {
        const char* entryText;
        std::string romPath;
        const char* character;
        std::uint32_t codePoint;
        std::string text;
    };
    const Case cases[] = {
        {"\x80uro.zip", "C:\\roms", "\x80", 0x20AC, "\x80uro"},
        {"pacman.zip", "C:\\\xD5\\roms", "\xD5", 0xD5, "C:\\\xD5\\roms"},
    };
    for (const Case& c : cases) {
        m_messageBox.shown.clear();
        Launch(c.entryText, {m_emulatorDirectory + "\\argv_echo.exe", c.romPath, ""});
        ASSERT_EQ(m_messageBox.shown.size(), 1u);
        EXPECT_EQ(m_messageBox.shown[0].first,
                  CharacterNotCarriedText(c.character, c.codePoint, c.text));
        EXPECT_EQ(m_window.EditText(), "");
        EXPECT_FALSE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
    }
}

TEST_F(LaunchTest, MissingEmulatorDirectoryIsReportedAndLeavesThePaneEmpty) {
    Launch("pacman.zip", {m_scratch.File("nowhere\\mame.exe"), m_scratch.Path(), ""});
    ASSERT_EQ(m_messageBox.shown.size(), 1u);
    EXPECT_EQ(m_messageBox.shown[0].first, kProcessErrorText);
    EXPECT_EQ(m_window.EditText(), "");
}

struct TemporaryCase {
    const char* label;
    const char* path;
};

void PrintTo(const TemporaryCase& c, std::ostream* os) {
    *os << c.label;
}

// A batch file that leaves a mark, in place of what a fragment of an unquoted path would run.
class CanaryBatch {
public:
    CanaryBatch(const std::string& path, const std::string& mark) : m_path(path) {
        std::ofstream(m_path) << "mkdir \"" << mark << "\"\r\n";
    }
    ~CanaryBatch() { ::DeleteFileA(m_path.c_str()); }
    CanaryBatch(const CanaryBatch&) = delete;
    CanaryBatch& operator=(const CanaryBatch&) = delete;

private:
    std::string m_path;
};

// Temporary directories whose path cmd.exe would split or act on, were it not quoted.
class TemporaryDirectoryTest : public LaunchFixture,
                               public ::testing::WithParamInterface<TemporaryCase> {};

TEST_P(TemporaryDirectoryTest, BatchFileThereRunsAndNothingElseDoes) {
    const std::string temporary = GetParam().path;
    ScratchFolder folder(temporary, ScratchFolder::Where::AtPath);
    const EnvironmentOverride tmp("TMP", temporary);
    const EnvironmentOverride temp("TEMP", temporary);
    ScratchFolder canary("C:\\velmora-canary", ScratchFolder::Where::AtPath);
    const std::string mark = canary.File("ran");
    m_scratch.MakeFolder("emu dir\\x");
    const CanaryBatch canaries[] = {
        {"C:\\t.bat", mark},
        {"C:\\a.bat", mark},
        {"C:\\p.bat", mark},
        {"C:\\(.bat", mark},
        {m_emulatorDirectory + "\\x\\mame.bat", mark},
    };
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", "C:\\roms", ""};

    const EchoedCall call = Launch("pacman.zip", settings);

    EXPECT_TRUE(m_messageBox.shown.empty());
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"pacman", "-rp", "C:\\roms"}))
        << m_window.EditText();
    EXPECT_EQ(ReadWholeFile(folder.File("mame.bat")), "argv_echo pacman -rp \"C:\\roms\" \r\n");
    EXPECT_FALSE(FileExists(mark));
}

INSTANTIATE_TEST_SUITE_P(Metacharacters, TemporaryDirectoryTest,
                         ::testing::Values(TemporaryCase{"Ampersand", "C:\\t&x"},
                                           TemporaryCase{"Blank", "C:\\a b"},
                                           TemporaryCase{"PerCent", "C:\\p%q%"},
                                           TemporaryCase{"Parentheses", "C:\\(x)"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace velmora::testing
