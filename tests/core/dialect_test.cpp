// The launch line in the batch-file and shell dialects.
#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "launch/cmd_dialect.h"
#include "launch/sh_dialect.h"

namespace velmora {
namespace {

// No byte counts as a lead byte here, so every byte is a character of its own. Tests that run both
// code pages show where walking by characters changes the quoting.
const DoubleByteCodePage kSingleByte([](unsigned char) { return false; });
// Under Shift-JIS a lead byte joins the byte after it into one character. A trail byte equal to a
// backslash or a metacharacter is then not read as one; the expected lines below depend on this.
const DoubleByteCodePage kShiftJis(IsShiftJisLeadByte);

// What a launch derives for an emulator named baseName.exe.
LaunchRequest Request(std::string gameName, std::string directory, std::string baseName) {
    LaunchRequest request;
    request.gameName = std::move(gameName);
    request.emulatorDirectory = std::move(directory);
    request.emulatorBaseName = std::move(baseName);
    // The file name is always the base name plus .exe. Tests that need another file name overwrite
    // emulatorFileName and set namesEmulatorFile, as AnEmulatorNamedByItsFileIsRunFromItsOwnFolder
    // does.
    request.emulatorFileName = request.emulatorBaseName + ".exe";
    return request;
}

// One row of the batch-line table: the texts fed to the request and the settings, and the exact
// script text expected back, ending in CR LF.
struct LineCase {
    const char* baseName;
    const char* gameName;
    const char* romPath;
    const char* options;
    const char* line;
};

class CmdLineTest : public ::testing::TestWithParam<LineCase> {};

// These texts are ASCII: any code page gives the same line.
TEST_P(CmdLineTest, BuildsTheBatchLine) {
    const LineCase& c = GetParam();
    // The directory C:\MAME does not appear in any expected line. The batch line starts with the
    // base name, not a path.
    const LaunchRequest request = Request(c.gameName, "C:\\MAME", c.baseName);
    // The emulator path in the settings is likewise absent from the expected lines. Only the ROM
    // path and the options reach the output.
    const PathSettings settings{"C:\\MAME\\mame.exe", c.romPath, c.options};
    // Both code pages must give byte-identical output. This holds only because no row has a byte
    // that Shift-JIS would take as a lead byte.
    EXPECT_EQ(CmdDialect(kSingleByte).ScriptText(request, settings), c.line);
    EXPECT_EQ(CmdDialect(kShiftJis).ScriptText(request, settings), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CmdLineTest,
    ::testing::Values(
        LineCase{"mame", "pacman", "C:\\MAME\\roms", "-window",
                 "mame pacman -rp \"C:\\MAME\\roms\" -window\r\n"},
        LineCase{"mame", "pacman", "C:\\MAME\\roms", "", "mame pacman -rp \"C:\\MAME\\roms\" \r\n"},
        LineCase{"mame", "pacman", "", "-window", "mame pacman -rp \"\" -window\r\n"},
        LineCase{"mame", "", "C:\\roms", "", "mame  -rp \"C:\\roms\" \r\n"},
        LineCase{"", "pacman", "C:\\roms", "", " pacman -rp \"C:\\roms\" \r\n"},
        // Per-cent signs are doubled so that cmd.exe hands one to the emulator.
        LineCase{"mame", "100%", "C:\\50%", "-x %TEMP%",
                 "mame 100%% -rp \"C:\\50%%\" -x %TEMP%\r\n"},
        LineCase{"mame", "%PATH%", "C:\\roms", "", "mame %%PATH%% -rp \"C:\\roms\" \r\n"},
        // Names that cmd.exe would split or act on are quoted.
        LineCase{"mame", "a&b", "C:\\roms", "", "mame \"a&b\" -rp \"C:\\roms\" \r\n"},
        LineCase{"mame", "a^b", "C:\\roms", "", "mame \"a^b\" -rp \"C:\\roms\" \r\n"},
        LineCase{"mame", "(x)", "C:\\roms", "", "mame \"(x)\" -rp \"C:\\roms\" \r\n"},
        LineCase{"mame", "!x!", "C:\\roms", "", "mame \"!x!\" -rp \"C:\\roms\" \r\n"},
        LineCase{"mame", "my game", "C:\\roms", "", "mame \"my game\" -rp \"C:\\roms\" \r\n"},
        LineCase{"my mame", "pacman", "C:\\roms", "", "\"my mame\" pacman -rp \"C:\\roms\" \r\n"},
        // A trailing backslash would otherwise escape the closing quote for the emulator.
        LineCase{"mame", "pacman", "C:\\", "", "mame pacman -rp \"C:\\\\\" \r\n"}));

// A plain path stays unquoted. A hyphen, underscore or full stop does not cause quoting, but a
// blank does.
TEST(CmdDialectTest, QuotesTheScriptPathWhenItHoldsABlankOrACmdMetacharacter) {
    const CmdDialect dialect(kSingleByte);
    EXPECT_EQ(dialect.ChildCommandLine("C:\\TEMP\\mame.bat"), "C:\\TEMP\\mame.bat");
    EXPECT_EQ(dialect.ChildCommandLine("C:\\T-1_\\x.y\\mame.bat"), "C:\\T-1_\\x.y\\mame.bat");
    EXPECT_EQ(dialect.ChildCommandLine("C:\\Documents and Settings\\Temp\\mame.bat"),
              "\"C:\\Documents and Settings\\Temp\\mame.bat\"");
    // Each listed character on its own forces quotes around the whole script path.
    for (const char* special :
         {" ", "\t", "&", "|", "<", ">", "^", "(", ")", "%", "!", ",", ";", "="}) {
        // The character sits between "C:\t" and "x\mame.bat", so it is the only thing that differs
        // from a path that stays unquoted.
        const std::string path = std::string("C:\\t") + special + "x\\mame.bat";
        EXPECT_EQ(dialect.ChildCommandLine(path), "\"" + path + "\"") << special;
    }
}

// Shift-JIS characters whose trail byte is a backslash or a cmd.exe metacharacter.
#define SO "\x83\x5C"                     // ソ
#define HYO "\x95\x5C"                    // 表
#define NOU "\x94\x5C"                    // 能
#define JU "\x8F\x5C"                     // 十
#define MI "\x83\x7C"                     // ミ, whose trail byte is '|'
#define GEEMU "\x83\x51\x81\x5B\x83\x80"  // ゲーム

// One request read under both code pages. The whole LaunchRequest is held because some cases vary
// the emulator base name and others the game name.
struct CodePageCase {
    const char* label;
    LaunchRequest request;
    const char* romPath;
    const char* shiftJisLine;
    // The ROM path goes into the settings, while the request carries the texts under test.
    const char* singleByteLine;  // the same bytes read as single-byte characters
};

// gtest prints a parameter through a PrintTo found beside its type. This one prints only the
// label, so failure messages do not dump the raw double-byte bytes of the request.
void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << c.label;
}

class CmdCodePageTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CmdCodePageTest, WalksTheTextsByCharactersOfTheCodePage) {
    const CodePageCase& c = GetParam();
    // Options are empty, so every expected line ends in a blank before CR LF.
    const PathSettings settings{"C:\\x\\mame.exe", c.romPath, ""};
    EXPECT_EQ(CmdDialect(kShiftJis).ScriptText(c.request, settings), c.shiftJisLine);
    EXPECT_EQ(CmdDialect(kSingleByte).ScriptText(c.request, settings), c.singleByteLine);
}

// The two lines of each case differ only where kSingleByte reads a 0x5C trail byte as a backslash.
// Before a closing quote that backslash is then doubled, adding one more. In
// RomPathWithARealTrailingBackslash, Shift-JIS doubles just the real final backslash, giving two.
// The single-byte reading sees a run of two (HYO's trail byte plus the real one) and doubles it to
// four: HYO's byte followed by three more. TrailByteThatLooksLikeAPipe works the other way round:
// only the single-byte reading sees a '|' and quotes. The last argument names each generated test
// after its label.
INSTANTIATE_TEST_SUITE_P(
    ShiftJis, CmdCodePageTest,
    ::testing::Values(
        CodePageCase{"QuotedNameEndingInATrailByte",
                     Request("pacman", "C:\\emu", SO "\x83\x74\x83\x67 " HYO), "C:\\roms",
                     "\"" SO "\x83\x74\x83\x67 " HYO "\" pacman -rp \"C:\\roms\" \r\n",
                     "\"" SO "\x83\x74\x83\x67 " HYO "\\\" pacman -rp \"C:\\roms\" \r\n"},
        CodePageCase{"RomPathEndingInATrailByte", Request("pacman", "C:\\emu", "mame"),
                     "C:\\" GEEMU "\\" HYO, "mame pacman -rp \"C:\\" GEEMU "\\" HYO "\" \r\n",
                     "mame pacman -rp \"C:\\" GEEMU "\\" HYO "\\\" \r\n"},
        CodePageCase{"RomPathWithARealTrailingBackslash", Request("pacman", "C:\\emu", "mame"),
                     "C:\\" GEEMU "\\" HYO "\\",
                     "mame pacman -rp \"C:\\" GEEMU "\\" HYO "\\\\\" \r\n",
                     "mame pacman -rp \"C:\\" GEEMU "\\" HYO "\\\\\\\" \r\n"},
        CodePageCase{"QuotedGameNameEndingInATrailByte", Request(NOU " " JU, "C:\\emu", "mame"),
                     "C:\\roms", "mame \"" NOU " " JU "\" -rp \"C:\\roms\" \r\n",
                     "mame \"" NOU " " JU "\\\" -rp \"C:\\roms\" \r\n"},
        CodePageCase{"TrailByteThatLooksLikeAPipe", Request(MI, "C:\\emu", "mame"), "C:\\roms",
                     "mame " MI " -rp \"C:\\roms\" \r\n", "mame \"" MI "\" -rp \"C:\\roms\" \r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CmdDialectTest, ScriptPathQuotingWalksCharactersToo) {
    // Under Shift-JIS, MI's and SO's trail bytes stay inside their characters, so nothing forces
    // quotes. Read byte by byte, MI's trail byte is a '|' and the path gets quoted.
    const std::string path = "C:\\" MI "\\" SO "\\mame.bat";
    EXPECT_EQ(CmdDialect(kShiftJis).ChildCommandLine(path), path);
    EXPECT_EQ(CmdDialect(kSingleByte).ChildCommandLine(path), "\"" + path + "\"");
}

TEST(CmdDialectTest, AnEmulatorNamedByItsFileIsRunFromItsOwnFolder) {
    struct Case {
        const char* fileName;
        const char* line;
    };
    for (const Case& c : {
             Case{"echo.exe", ".\\echo.exe pacman -rp \"C:\\roms\" \r\n"},
             Case{"my mame.bat", "\".\\my mame.bat\" pacman -rp \"C:\\roms\" \r\n"},
             Case{"100%.exe", ".\\100%%.exe pacman -rp \"C:\\roms\" \r\n"},
             Case{SO " " HYO ".exe", "\".\\" SO " " HYO ".exe\" pacman -rp \"C:\\roms\" \r\n"},
         }) {
        // The base name "unused" must appear in no expected line, which proves the file name
        // replaced it.
        LaunchRequest request = Request("pacman", "C:\\emu", "unused");
        request.emulatorFileName = c.fileName;
        request.namesEmulatorFile = true;
        // The settings carry an empty emulator path and empty options. The expected lines end in a
        // blank before CR LF, with no options text.
        EXPECT_EQ(CmdDialect(kShiftJis).ScriptText(request, {"", "C:\\roms", ""}), c.line);
    }
}

// A file to launch, the other files in its folder, and whether NeedsEmulatorFileName should answer
// true.
struct NamingCase {
    const char* label;
    const char* fileName;
    std::vector<const char*> siblings;  // other files in the emulator's folder
    bool needsFileName;
};

void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.label;
}

class EmulatorNamingTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(EmulatorNamingTest, BaseNameOnlyWhenCmdCanFindNothingElseForIt) {
    const NamingCase& c = GetParam();
    testing::FakeEmulatorFiles files;
    for (const char* sibling : c.siblings) {
        // Every sibling is registered as an ordinary file in C:\emu, the folder of the emulator
        // under test.
        files.kinds["C:\\emu\\" + std::string(sibling)] = EmulatorFiles::Kind::File;
    }
    // The request is derived from the ROM entry and the emulator path, with a backslash passed as
    // the separator and the Shift-JIS code page.
    const LaunchRequest request =
        MakeLaunchRequest("pacman.zip", "C:\\emu\\" + std::string(c.fileName), '\\', kShiftJis);
    EXPECT_EQ(CmdDialect(kShiftJis).NeedsEmulatorFileName(request, files), c.needsFileName);
}

// In these rows false comes only with an .exe whose base name has no full stop, is not a built-in
// command even in capitals or before a plus, and has no .com or extensionless file of the same
// name beside it. mame.ini, mame.bat and mame64.com beside mame.exe do not matter. A base name
// with a blank or with double-byte characters is still enough.
INSTANTIATE_TEST_SUITE_P(
    Names, EmulatorNamingTest,
    ::testing::Values(
        NamingCase{"Ordinary", "mame.exe", {"mame.ini", "mame.bat", "mame64.com"}, false},
        NamingCase{"CapitalExtension", "MAME.EXE", {}, false},
        NamingCase{"QuotedName", "my mame.exe", {}, false},
        NamingCase{"DoubleByteName", SO HYO ".exe", {}, false},
        NamingCase{"ComTriedFirst", "mame.exe", {"mame.com"}, true},
        NamingCase{"FileWithoutExtension", "mame.exe", {"mame"}, true},
        NamingCase{"BatchFile", "mame.bat", {"mame.exe"}, true},
        NamingCase{"CommandFile", "start.cmd", {}, true},
        NamingCase{"ComFile", "mame.com", {}, true},
        NamingCase{"BuiltInCommand", "echo.exe", {}, true},
        NamingCase{"BuiltInCommandInCapitals", "START.exe", {}, true},
        NamingCase{"BuiltInCommandEndedByAPlus", "echo+x.exe", {}, true},
        NamingCase{"FullStopInTheBaseName", "mame.0251.exe", {}, true},
        NamingCase{"NoExtension", "mame", {}, true},
        NamingCase{"OnlyAnExtension", ".exe", {}, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(EmulatorNamingTest, FollowsTheSearchOrderTheSystemGivesCmd) {
    testing::FakeEmulatorFiles files;
    // mame.com lies beside mame.exe, so whether the base name suffices depends only on the search
    // settings below.
    files.kinds["C:\\emu\\mame.com"] = EmulatorFiles::Kind::File;
    const LaunchRequest request =
        MakeLaunchRequest("pacman.zip", "C:\\emu\\mame.exe", '\\', kShiftJis);
    const CmdDialect dialect(kShiftJis);
    // With .EXE searched before .COM, the base name still finds mame.exe.
    files.extensions = {".EXE", ".COM"};
    EXPECT_FALSE(dialect.NeedsEmulatorFileName(request, files));
    // Without .EXE in the list the base name cannot reach the .exe, so the file name is needed.
    files.extensions = {".BAT", ".COM"};
    EXPECT_TRUE(dialect.NeedsEmulatorFileName(request, files)) << "no .exe in the search";
    files.extensions = {".EXE"};
    // When the working folder is not searched first, the base name could find another file on the
    // search path, so the file name is needed even with .EXE alone.
    files.workingFolderFirst = false;
    EXPECT_TRUE(dialect.NeedsEmulatorFileName(request, files)) << "only the search path";
}

// One row of the shell table. Unlike the batch rows, it sets the emulator path, which starts the
// shell line.
struct ShCase {
    const char* mamePath;
    const char* gameName;
    const char* romPath;
    const char* options;
    const char* line;
};

class ShLineTest : public ::testing::TestWithParam<ShCase> {};

TEST_P(ShLineTest, BuildsTheShellLine) {
    const ShCase& c = GetParam();
    const LaunchRequest request = Request(c.gameName, "/usr/games", "mame");
    const PathSettings settings{c.mamePath, c.romPath, c.options};
    // The shell line uses the full emulator path from the settings rather than the base name, and
    // ends in LF only.
    EXPECT_EQ(ShDialect().ScriptText(request, settings), c.line);
}

// Words with blanks or shell characters are put in single quotes, and a single quote inside
// becomes '\'' (see "it's"). The ROM path always stays in double quotes, with $, backquote, double
// quote and backslash each escaped by a backslash, as in the row with "$(id)". Options are copied
// unchanged, so $HOME is left for the shell to expand. A newline, a semicolon and non-ASCII bytes
// in the game name are also single-quoted. Plain words such as pacman and echo stay bare.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShLineTest,
    ::testing::Values(
        ShCase{"/usr/games/mame", "pacman", "/home/u/roms", "-window",
               "/usr/games/mame pacman -rp \"/home/u/roms\" -window\n"},
        ShCase{"/usr/games/mame", "", "/roms", "", "/usr/games/mame  -rp \"/roms\" \n"},
        ShCase{"/usr/games/mame", "pac man", "/my roms", "-x $HOME",
               "/usr/games/mame 'pac man' -rp \"/my roms\" -x $HOME\n"},
        ShCase{"/opt/my mame/mame", "$(touch CANARY)", "/r/$(id)`id`\"\\", "",
               "'/opt/my mame/mame' '$(touch CANARY)' -rp \"/r/\\$(id)\\`id\\`\\\"\\\\\" \n"},
        ShCase{"/usr/games/mame", "it's", "/roms", "",
               "/usr/games/mame 'it'\\''s' -rp \"/roms\" \n"},
        ShCase{"/usr/games/mame", "a\nb;c", "/roms", "",
               "/usr/games/mame 'a\nb;c' -rp \"/roms\" \n"},
        ShCase{"/usr/games/mame", "\xff\xfe", "/roms", "",
               "/usr/games/mame '\xff\xfe' -rp \"/roms\" \n"},
        // A first word the shell would take for an assignment, a home directory or a pattern.
        ShCase{"v=1/fakelog", "echo", "/roms", "-o", "'v=1/fakelog' echo -rp \"/roms\" -o\n"},
        ShCase{"/opt/mame", "a=b", "/roms", "", "/opt/mame 'a=b' -rp \"/roms\" \n"},
        ShCase{"~/mame", "pacman", "/roms", "", "'~/mame' pacman -rp \"/roms\" \n"},
        ShCase{"/opt/m*me", "pacman", "/roms", "", "'/opt/m*me' pacman -rp \"/roms\" \n"},
        ShCase{"/opt/mame?", "pacman", "/roms", "", "'/opt/mame?' pacman -rp \"/roms\" \n"},
        ShCase{"/opt/[m]ame", "pacman", "/roms", "", "'/opt/[m]ame' pacman -rp \"/roms\" \n"}));

}  // namespace
}  // namespace velmora
