// Launches through the real batch file, cmd.exe and runner: every game name arrives intact.
#include <gtest/gtest.h>

#include <fstream>

#include "launch_fixture.h"
#include "platform/win32/win32_rom_list.h"
#include "res/resource.h"
#include "ui/launch_report.h"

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

// Each case runs the same launch through the fixture's real batch file, cmd.exe and argv_echo.
class LaunchTest : public LaunchFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, GameNameAndRomPathReachTheEmulatorByteForByte) {
    // The ROM path carries a blank, an ampersand, a variable reference, exclamation marks,
    // parentheses and a caret all at once, so the path must also survive quoting.
    const std::string romPath = m_scratch.File("r o&m%PATH%!x!(y)^");
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", romPath, "-window"};

    const EchoedCall call = Launch(GetParam().entryText, settings);

    EXPECT_TRUE(m_messageBox.shown.empty());
    // The emulator runs with its own folder as the working directory.
    EXPECT_EQ(call.directory, m_emulatorDirectory);
    const std::vector<std::string> expected{GetParam().gameName, "-rp", romPath, "-window"};
    EXPECT_EQ(call.arguments, expected) << m_window.EditText();
    // canary.txt exists only if one of the fixture's canary batch files ran.
    EXPECT_FALSE(FileExists(m_emulatorDirectory + "\\canary.txt"));
    // The batch file is left in the temporary folder after the launch.
    EXPECT_TRUE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
}

// Each test takes its name from the case's label.
INSTANTIATE_TEST_SUITE_P(HostileNames, LaunchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LaunchTest, RomPathWithTrailingBackslashAndNoOptions) {
    // A backslash just before a closing quote could be read as escaping it. The argument must
    // still arrive with its trailing backslash.
    const std::string romPath = m_scratch.Path() + "\\roms\\";
    const EchoedCall call =
        Launch("galaga.zip", {m_emulatorDirectory + "\\argv_echo.exe", romPath, ""});
    const std::vector<std::string> expected{"galaga", "-rp", romPath};
    EXPECT_EQ(call.arguments, expected) << m_window.EditText();
}

// Checks that the emulator's folder and file name, and the ROM path, survive the passage from the
// ANSI code page to cmd.exe's OEM code page.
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

// The first case puts the missing character in the game name and the second in the ROM path. The
// message names the character, its code point and the whole text that holds it.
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
        // A refused launch writes nothing to the pane and makes no batch file.
        EXPECT_EQ(m_window.EditText(), "");
        EXPECT_FALSE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
    }
}

TEST_F(LaunchTest, MissingEmulatorDirectoryIsReportedAndLeavesThePaneEmpty) {
    const std::string mamePath = m_scratch.File("nowhere\\mame.exe");
    Launch("pacman.zip", {mamePath, m_scratch.Path(), ""});
    ASSERT_EQ(m_messageBox.shown.size(), 1u);
    EXPECT_EQ(m_messageBox.shown[0].first,
              EmulatorUnusableText(mamePath, {EmulatorProblem::Reason::Missing}));
    EXPECT_EQ(m_window.EditText(), "");
}

// Programs that must not run in the emulator's place: beside it, and first on the search
// path under every name cmd.exe might look for.
class OnlyTheEmulatorTest : public LaunchFixture {
protected:
    // Canaries are planted under every name cmd.exe might reach for in the emulator's place, and
    // that folder comes first on PATH.
    void SetUp() override {
        LaunchFixture::SetUp();
        m_scratch.MakeFolder("path canaries");
        for (const char* name : {"mame.exe", "mame.com", "echo.exe", "start.exe", "mame.bat",
                                 "start.cmd", "missing.exe"}) {
            PlantCanary(m_scratch.File("path canaries\\" + std::string(name)));
        }
    }
    // A program, or a batch file, that leaves its name with ".ran" beside it when it runs.
    void PlantCanary(const std::string& path) {
        // The extension is taken as the last four characters, which assumes a path of at least
        // four.
        const std::string extension = path.substr(path.size() - 4);
        if (extension == ".bat" || extension == ".cmd") {
            // A batch canary writes its own .ran mark. An exe canary is canary_win, which writes
            // its path with ".ran" added.
            std::ofstream(path) << "@echo ran> \"" << path << ".ran\"\r\n";
        } else {
            CopyHelper("canary_win.exe", path);
        }
        m_canaries.push_back(path + ".ran");
    }
    // A batch-file emulator that hands its arguments to argv_echo.
    void PlantScriptEmulator(const std::string& path) {
        // %* passes every argument on to argv_echo.
        std::ofstream(path) << "@\"" << m_emulatorDirectory << "\\argv_echo.exe\" %*\r\n";
    }
    std::vector<std::string> CanariesThatRan() const {
        std::vector<std::string> ran;
        for (const std::string& mark : m_canaries) {
            if (FileExists(mark)) {
                ran.push_back(mark);
            }
        }
        return ran;
    }

    std::vector<std::string> m_canaries;
    // The canaries folder is put before the existing PATH, which is read into a buffer of 32768
    // characters.
    EnvironmentOverride m_path{"PATH", m_scratch.File("path canaries") + ";" + [] {
                                   char path[32768] = {};
                                   ::GetEnvironmentVariableA("PATH", path, sizeof path);
                                   return std::string(path);
                               }()};
};

TEST_F(OnlyTheEmulatorTest, TheConfiguredFileRunsWhateverElseCmdWouldFindForItsName) {
    struct Case {
        const char* emulator;
        bool script;                      // a batch file that runs argv_echo, else argv_echo
        std::vector<const char*> beside;  // canaries in the emulator's folder
    };
    // Beside the emulator are files of the same bare name that cmd.exe could pick instead. echo
    // and start are also names of cmd.exe's built-in commands, and ECHO.EXE tests upper case.
    const Case cases[] = {
        {"mame.exe", false, {"mame.com", "mame"}},
        {"mame.bat", true, {"mame.exe", "mame.com"}},
        {"echo.exe", false, {}},
        {"start.cmd", true, {"start.exe", "start.com"}},
        {"ECHO.EXE", false, {}},
    };
    const std::string romPath = m_scratch.File("my roms");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emulator);
        // Each case gets its own folder, named after its emulator, so canaries from one case do
        // not sit beside another's emulator.
        const std::string folder = m_scratch.File(std::string("emu ") + c.emulator);
        ::CreateDirectoryA(folder.c_str(), nullptr);
        const std::string emulator = folder + "\\" + c.emulator;
        if (c.script) {
            PlantScriptEmulator(emulator);
        } else {
            CopyHelper("argv_echo_win.exe", emulator);
        }
        for (const char* canary : c.beside) {
            PlantCanary(folder + "\\" + canary);
        }
        m_messageBox.shown.clear();

        const EchoedCall call = Launch("pacman.zip", {emulator, romPath, "-window"});

        EXPECT_TRUE(m_messageBox.shown.empty());
        EXPECT_EQ(call.directory, folder);
        EXPECT_EQ(call.arguments, (std::vector<std::string>{"pacman", "-rp", romPath, "-window"}))
            << m_window.EditText();
        // No canary, neither on PATH nor beside the emulator, may have run.
        EXPECT_EQ(CanariesThatRan(), std::vector<std::string>{});
    }
}

// A chain of folders whose path is longer than 258 characters, made and removed through the
// long form of the path ("\\?\" before it), which reaches past MAX_PATH; the usual calls
// cannot remove it.
class DeepFolder {
public:
    // Adds 41 characters a level (a backslash and 40 letters) until the path is longer than 258.
    // Every level is recorded for removal.
    explicit DeepFolder(const std::string& under) : m_path(under) {
        while (m_path.size() <= 258) {
            m_path += "\\" + std::string(40, 'd');
            m_made.push_back(m_path);
            ::CreateDirectoryW(LongForm(m_path).c_str(), nullptr);
        }
    }
    // Removes the deepest level first, since a folder must be empty before it can be removed.
    // mame.exe is deleted at each level, wherever it was placed.
    ~DeepFolder() {
        for (auto folder = m_made.rbegin(); folder != m_made.rend(); ++folder) {
            ::DeleteFileW(LongForm(*folder + "\\mame.exe").c_str());
            ::RemoveDirectoryW(LongForm(*folder).c_str());
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path is ASCII here.
    static std::wstring LongForm(const std::string& path) {
        // Each char is widened one by one, which keeps the path intact only for ASCII.
        return L"\\\\?\\" + std::wstring(path.begin(), path.end());
    }

private:
    std::string m_path;
    std::vector<std::string> m_made;
};

TEST_F(OnlyTheEmulatorTest, AnEmulatorThatCannotRunAsConfiguredRunsNothing) {
    using Reason = EmulatorProblem::Reason;
    const DeepFolder folder(m_scratch.Path());
    const std::string& deep = folder.Path();
    ASSERT_TRUE(
        ::CopyFileW(DeepFolder::LongForm(ExecutableDirectory() + "\\argv_echo_win.exe").c_str(),
                    DeepFolder::LongForm(deep + "\\mame.exe").c_str(), FALSE));
    struct Case {
        std::string mamePath;
        EmulatorProblem problem;
    };
    // The cases are: a file that does not exist; mame.exe, which exists only as a canary on PATH;
    // a bare name with no folder; a folder; and a file whose folder is longer than the 258 limit.
    const Case cases[] = {
        {m_emulatorDirectory + "\\missing.exe", {Reason::Missing}},
        {m_emulatorDirectory + "\\mame.exe", {Reason::Missing}},
        {"mame.exe", {Reason::NotFullPath}},
        {m_emulatorDirectory, {Reason::Folder}},
        {deep + "\\mame.exe", {Reason::FolderTooLong, deep.size(), 258}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mamePath);
        m_messageBox.shown.clear();
        Launch("pacman.zip", {c.mamePath, m_scratch.Path(), ""});
        ASSERT_EQ(m_messageBox.shown.size(), 1u);
        EXPECT_EQ(m_messageBox.shown[0].first, EmulatorUnusableText(c.mamePath, c.problem));
        EXPECT_EQ(m_window.EditText(), "");
        EXPECT_FALSE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
    }
    // No canary may run, not even mame.exe or missing.exe, though both are on PATH.
    EXPECT_EQ(CanariesThatRan(), std::vector<std::string>{});
}

TEST_F(OnlyTheEmulatorTest, OptionsTooLongForCmdRunNothing) {
    // Past cmd.exe's limit, the rest of the line would run as a command of its own.
    const std::string canary = m_scratch.File("path canaries\\missing.exe");
    // 10000 letters and then a command joined with "&". If the line were cut, the canary would
    // run.
    const std::string options = std::string(10000, 'o') + " & \"" + canary + "\"";
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", m_scratch.Path(), options};
    // The length is that of the batch line, which names the emulator by file name alone, followed
    // by the options. The message must report it against cmd.exe's limit of 8190.
    const std::size_t length =
        std::string("argv_echo pacman -rp \"" + m_scratch.Path() + "\" ").size() + options.size();

    Launch("pacman.zip", settings);

    ASSERT_EQ(m_messageBox.shown.size(), 1u);
    EXPECT_EQ(m_messageBox.shown[0].first, LineTooLongText(length, 8190));
    EXPECT_FALSE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
    EXPECT_EQ(CanariesThatRan(), std::vector<std::string>{});
}

TEST_F(LaunchTest, AnEntryListedUnderAChangedNameRunsNothing) {
    ASSERT_EQ(::GetACP(), 1252u);
    ScratchFolder roms("changed-names");
    win32::Win32RomList list(m_window.Handle(), IDC_ROMLIST);
    // Three wide names, two of which code page 1252 cannot hold.
    const std::vector<std::string> entries = ListFilesNamed(
        roms, {L"\x0142\x00F3d\x017A.zip", L"\xD83C\xDFAEx.zip", L"caf\x00E9.zip"}, list);
    ASSERT_EQ(entries.size(), 3u);
    const PathSettings settings{m_emulatorDirectory + "\\argv_echo.exe", roms.Path(), ""};
    for (int index = 0; index < 3; ++index) {
        const std::string& entry = entries[static_cast<std::size_t>(index)];
        SCOPED_TRACE(entry);
        // Only café keeps its own name in code page 1252.
        const bool kept = entry == "caf\xE9.zip";
        EXPECT_EQ(list.ShowsRealName(index), kept);
        m_messageBox.shown.clear();
        ::DeleteFileA(m_scratch.File("tmp dir\\mame.bat").c_str());
        const EchoedCall call =
            Launch(entry, settings, kept ? EntryName::AsOnDisk : EntryName::Changed);
        if (kept) {
            EXPECT_EQ(call.arguments, (std::vector<std::string>{"caf\xE9", "-rp", roms.Path()}));
            continue;
        }
        ASSERT_EQ(m_messageBox.shown.size(), 1u);
        EXPECT_EQ(m_messageBox.shown[0].first, EntryNameChangedText(entry));
        EXPECT_FALSE(FileExists(m_scratch.File("tmp dir\\mame.bat")));
    }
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
    // The batch file makes the mark folder if it runs, and is deleted again when the test ends.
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

// A temporary path with a metacharacter must be quoted wherever it is used, so that only the batch
// file there runs.
TEST_P(TemporaryDirectoryTest, BatchFileThereRunsAndNothingElseDoes) {
    const std::string temporary = GetParam().path;
    ScratchFolder folder(temporary, ScratchFolder::Where::AtPath);
    // Both TMP and TEMP point at the folder, whichever of the two the launch reads.
    const EnvironmentOverride tmp("TMP", temporary);
    const EnvironmentOverride temp("TEMP", temporary);
    ScratchFolder canary("C:\\velmora-canary", ScratchFolder::Where::AtPath);
    const std::string mark = canary.File("ran");
    m_scratch.MakeFolder("emu dir\\x");
    // Each canary batch file is named after a fragment that an unquoted temporary path could be
    // cut into. One sits below the emulator's folder, which is the working directory.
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
    // The batch line names the emulator without its folder, because it runs in that folder. The
    // empty options leave a trailing blank before CR LF.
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
