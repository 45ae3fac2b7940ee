// The double-click's launch: checks, the script and the hand-over to the runner.
#include "launch/launch_game.h"

#include <gtest/gtest.h>

#include "fakes/fake_app.h"

namespace velmora {
namespace {

using testing::FakeApp;
using testing::FakeChildProcess;
using testing::FakeOutputPane;

// Each test launches through LaunchGame with the fixture's settings, pane and the fake app's
// services, then checks the fake script file, the fake process factory and the pane.
class LaunchGameTest : public ::testing::Test {
protected:
    LaunchOutcome Launch(std::string_view entryText) {
        return LaunchGame(entryText, settings, pane, app.services.launch);
    }

    // The emulator path, ROM path and options; the script line built from them is "mame pacman -rp
    // "C:\MAME\roms" -window".
    PathSettings settings{"C:\\MAME\\mame.exe", "C:\\MAME\\roms", "-window"};
    FakeApp app;
    // Aliases into the fake app, so a test can set what writing the script returns and read the
    // files it wrote.
    testing::FakeScriptFile& scriptFile = app.scriptFile;
    testing::FakeProcessFactory& processes = app.processes;
    FakeOutputPane pane;
};

using Kind = LaunchOutcome::Kind;

// The line uses the emulator's base name without its extension, the entry without ".zip", the
// quoted ROM path and the options, and ends in CRLF; the child runs the script from the emulator's
// folder, the pane's LF becomes CRLF, and exit value 2 is passed on.
TEST_F(LaunchGameTest, WritesTheBatchFileAndRunsItInTheEmulatorDirectory) {
    processes.script.pending = {"pacman output\n"};
    processes.script.exit = ChildExit::Status(2);
    const LaunchOutcome outcome = Launch("pacman.zip");
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame pacman -rp \"C:\\MAME\\roms\" -window\r\n");
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\MAME");
    EXPECT_EQ(FakeChildProcess::startedCommandLine, "C:\\TEMP\\mame.bat");
    EXPECT_EQ(pane.Text(), "pacman output\r\n");
    EXPECT_EQ(outcome.kind, Kind::Run);
    EXPECT_EQ(outcome.run.kind, RunOutcome::Kind::Ran);
    EXPECT_EQ(outcome.run.exit.how, ChildExit::How::Exited);
    EXPECT_EQ(outcome.run.exit.value, 2);
}

// One trailing backslash is dropped before the name is added, so "C:\" still gives "C:\mame.bat"
// and not "C:\\mame.bat".
TEST_F(LaunchGameTest, DropsOneTrailingSeparatorOfTheTemporaryDirectory) {
    for (const auto& [directory, path] :
         {std::pair{"C:\\TEMP\\", "C:\\TEMP\\mame.bat"}, std::pair{"C:\\", "C:\\mame.bat"},
          std::pair{"C:\\TEMP", "C:\\TEMP\\mame.bat"}}) {
        scriptFile.temporaryDirectory = directory;
        Launch("pacman.zip");
        EXPECT_EQ(FakeChildProcess::startedCommandLine, path);
    }
}

// An empty entry leaves the game name empty, hence two spaces after "mame", and the launch still
// goes ahead.
TEST_F(LaunchGameTest, LaunchesWithAnEmptyGameNameWhenNoEntryIsSelected) {
    Launch("");
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame  -rp \"C:\\MAME\\roms\" -window\r\n");
    EXPECT_EQ(processes.created, 1);
}

// An empty emulator path is caught before any script is written or process created.
TEST_F(LaunchGameTest, AsksForTheEmulatorPathInsteadOfLaunching) {
    settings.MamePath.clear();
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::NoEmulatorPath);
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

// The pane keeps its earlier text, which shows that nothing is cleared or written when the script
// cannot be opened.
TEST_F(LaunchGameTest, ScriptThatCannotBeOpenedStopsSilently) {
    pane.text = "earlier output";
    scriptFile.result = ScriptFile::Result::CannotOpen;
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::ScriptNotOpened);
    EXPECT_EQ(processes.created, 0);
    EXPECT_EQ(pane.Text(), "earlier output");
}

TEST_F(LaunchGameTest, FailedWriteNamesTheScriptPath) {
    scriptFile.result = ScriptFile::Result::WriteFailed;
    const LaunchOutcome outcome = Launch("pacman.zip");
    EXPECT_EQ(outcome.kind, Kind::ScriptWriteFailed);
    EXPECT_EQ(outcome.scriptPath, "C:\\TEMP\\mame.bat");
    EXPECT_EQ(processes.created, 0);
}

// When the usual place cannot be opened, the script is tried once in a fresh directory;
// launchesEnded counts one ending for each launch, whether it ran or failed.
TEST_F(LaunchGameTest, AScriptTheUsualPlaceCannotTakeGoesToAFreshDirectoryOfItsOwn) {
    scriptFile.result = ScriptFile::Result::CannotOpen;
    scriptFile.freshDirectory = "D:\\FRESH\\";
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::Run);
    EXPECT_EQ(scriptFile.files.at("D:\\FRESH\\mame.bat"),
              "mame pacman -rp \"C:\\MAME\\roms\" -window\r\n");
    EXPECT_EQ(FakeChildProcess::startedCommandLine, "D:\\FRESH\\mame.bat");
    EXPECT_EQ(scriptFile.launchesEnded, 1);

    scriptFile.freshResult = ScriptFile::Result::CannotOpen;
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::ScriptNotOpened);
    EXPECT_EQ(scriptFile.launchesEnded, 2);
}

// A refusal is final: one write attempt, no fallback, and the reason is passed on unchanged.
TEST_F(LaunchGameTest, AnUnsafePlaceIsRefusedWithItsReason) {
    scriptFile.result = ScriptFile::Result::Refused;
    scriptFile.refusal = "the directory /tmp/x belongs to another user";
    const LaunchOutcome outcome = Launch("pacman.zip");
    EXPECT_EQ(outcome.kind, Kind::ScriptRefused);
    EXPECT_EQ(outcome.refusal, scriptFile.refusal);
    EXPECT_EQ(scriptFile.writes, 1) << "a refusal is not tried elsewhere";
    EXPECT_EQ(processes.created, 0);
    EXPECT_EQ(scriptFile.launchesEnded, 1);
}

// A game name starting with '-' is refused before any file is written, and the name is reported
// without its extension.
TEST_F(LaunchGameTest, RefusesAGameNameThatLooksLikeAnOption) {
    const LaunchOutcome outcome = Launch("-listxml.zip");
    EXPECT_EQ(outcome.kind, Kind::OptionLikeGame);
    EXPECT_EQ(outcome.gameName, "-listxml");
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

// A failing pipe or start is reported in the run part of the outcome.
TEST_F(LaunchGameTest, RunnerFailuresEndTheLaunch) {
    processes.script.pipeFails = true;
    EXPECT_EQ(Launch("pacman.zip").run.kind, RunOutcome::Kind::PipeFailed);
    processes.script.pipeFails = false;
    processes.script.startFails = true;
    EXPECT_EQ(Launch("pacman.zip").run.kind, RunOutcome::Kind::ProcessFailed);
}

// Stands for a code page in which \xC9 is written \x90 and \x80 has no equivalent.
class FakeEncoding final : public ScriptEncoding {
public:
    // A character with no equivalent stops the encoding at once, leaving the bytes empty and
    // giving back that character and its code point; every other byte is copied, with \xC9 mapped
    // to \x90.
    EncodedText Encode(std::string_view text) const override {
        EncodedText encoded;
        for (char c : text) {
            if (c == '\x80') {
                return {{}, "\x80", 0x20AC};
            }
            encoded.bytes += c == '\xC9' ? '\x90' : c;
        }
        return encoded;
    }
};

// Every part of the line is encoded (emulator name, game, ROM path, options), but the working
// directory is handed over as it was typed.
TEST_F(LaunchGameTest, WritesTheLineInTheInterpretersCodePage) {
    const FakeEncoding encoding;
    const LaunchServices& base = app.services.launch;
    const LaunchServices services{base.dialect, base.codePage, base.scriptFile, base.processes,
                                  base.host,    nullptr,       encoding};
    settings = {"C:\\\xC9mu\\m\xC9me.exe", "C:\\Jos\xC9\\roms", "-x \xC9"};
    EXPECT_EQ(LaunchGame("caf\xC9.zip", settings, pane, services).kind, Kind::Run);
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "m\x90me caf\x90 -rp \"C:\\Jos\x90\\roms\" -x \x90\r\n");
    // The working directory is not on the line: it goes to the child as the system's text.
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\\xC9mu");
}

// The parts are checked in line order, so each case fixes the earlier parts and the named text
// moves from the emulator's base name to the game, the ROM path and then the options; the whole
// part is named, not just the character.
TEST_F(LaunchGameTest, CharacterTheInterpreterCannotReadStopsTheLaunchAndIsNamed) {
    const FakeEncoding encoding;
    const LaunchServices& base = app.services.launch;
    const LaunchServices services{base.dialect, base.codePage, base.scriptFile, base.processes,
                                  base.host,    nullptr,       encoding};
    struct Case {
        const char* mamePath;
        const char* entryText;
        const char* romPath;
        const char* options;
        const char* text;  // the one named
    };
    const Case cases[] = {
        {"C:\\MAME\\m\x80me.exe", "pac\x80.zip", "C:\\\x80", "\x80", "m\x80me"},
        {"C:\\MAME\\mame.exe", "pac\x80.zip", "C:\\\x80", "\x80", "pac\x80"},
        {"C:\\MAME\\mame.exe", "pacman.zip", "C:\\\x80", "\x80", "C:\\\x80"},
        {"C:\\MAME\\mame.exe", "pacman.zip", "C:\\roms", "-x \x80", "-x \x80"},
    };
    for (const Case& c : cases) {
        settings = {c.mamePath, c.romPath, c.options};
        const LaunchOutcome outcome = LaunchGame(c.entryText, settings, pane, services);
        EXPECT_EQ(outcome.kind, Kind::CharacterNotCarried);
        EXPECT_EQ(outcome.uncarried.character, "\x80");
        EXPECT_EQ(outcome.uncarried.codePoint, 0x20ACu);
        EXPECT_EQ(outcome.uncarried.text, c.text);
    }
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

// A renamed entry is refused, but a missing emulator path is reported first.
TEST_F(LaunchGameTest, AnEntryListedUnderAChangedNameIsNotLaunched) {
    const LaunchOutcome outcome =
        LaunchGame("lodz.zip", settings, pane, app.services.launch, EntryName::Changed);
    EXPECT_EQ(outcome.kind, Kind::EntryNameChanged);
    EXPECT_EQ(outcome.entryText, "lodz.zip");
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
    settings.MamePath.clear();
    EXPECT_EQ(LaunchGame("lodz.zip", settings, pane, app.services.launch, EntryName::Changed).kind,
              Kind::NoEmulatorPath);
}

// The batch line before the options: "mame pacman -rp "C:\MAME\roms" ".
constexpr std::size_t kLineBeforeOptions = 31;

// The limit is 8190 characters, not counting CRLF: 8159 options characters reach it exactly, and
// one more is refused; two-byte characters count once each, so 16318 bytes are still allowed.
TEST_F(LaunchGameTest, ALineLongerThanCmdReadsIsNotWritten) {
    struct Case {
        std::string options;
        std::size_t length;  // in characters
        bool launched;
    };
    const std::string hyo = "\x95\x5C";  // one character in two bytes
    std::string doubleByte;
    for (std::size_t i = 0; i < 8190 - kLineBeforeOptions; ++i) {
        doubleByte += hyo;
    }
    const Case cases[] = {
        {std::string(8190 - kLineBeforeOptions, 'o'), 8190, true},
        {std::string(8191 - kLineBeforeOptions, 'o'), 8191, false},
        {std::string(10000, 'o'), 10000 + kLineBeforeOptions, false},
        {doubleByte, 8190, true},
        {doubleByte + hyo, 8191, false},
    };
    for (const Case& c : cases) {
        settings.MameOptions = c.options;
        scriptFile.files.clear();
        const LaunchOutcome outcome = Launch("pacman.zip");
        EXPECT_EQ(outcome.kind, c.launched ? Kind::Run : Kind::LineTooLong) << c.length;
        EXPECT_EQ(scriptFile.files.size(), c.launched ? 1u : 0u);
        if (!c.launched) {
            EXPECT_EQ(outcome.lineLength, c.length);
            EXPECT_EQ(outcome.lineLimit, 8190u);
        }
    }
}

// A launch that asks the file system about the emulator first, as on Windows.
class CheckedLaunchTest : public LaunchGameTest {
protected:
    // Giving services a files object makes LaunchGame ask about the emulator path first; mame.exe
    // is marked as a file so that the base case runs.
    CheckedLaunchTest() {
        files.kinds["C:\\MAME\\mame.exe"] = EmulatorFiles::Kind::File;
        services.files = &files;
    }
    LaunchOutcome Launch(std::string_view entryText) {
        return LaunchGame(entryText, settings, pane, services);
    }

    testing::FakeEmulatorFiles files;
    LaunchServices services = app.services.launch;
};

// A mame.bat beside mame.exe does not make the line spell out the emulator's file.
TEST_F(CheckedLaunchTest, AnOrdinaryEmulatorKeepsTheLineByteForByte) {
    files.kinds["C:\\MAME\\mame.bat"] = EmulatorFiles::Kind::File;  // tried after .exe
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::Run);
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame pacman -rp \"C:\\MAME\\roms\" -window\r\n");
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\MAME");
}

// The path must be a full drive path to an existing file, not in a network folder and in a folder
// that is not too long; folderLength reports the folder's length in characters, and is 0 for the
// other reasons.
TEST_F(CheckedLaunchTest, AnEmulatorThatCannotBeStartedAsConfiguredIsNamedWithTheReason) {
    using Reason = EmulatorProblem::Reason;
    struct Case {
        std::string mamePath;
        EmulatorFiles::Kind kind;  // what is at that path
        Reason reason;
        std::size_t folderLength;
    };
    const std::string hyo = "\x95\x5C";
    std::string deepFolder = "C:";
    std::string deepDoubleByteFolder = "C:\\";
    // Each step adds 11 characters, so deepFolder is 2 + 26 × 11 = 288 characters long, the value
    // expected as its folder length.
    for (int i = 0; i < 26; ++i) {
        deepFolder += "\\folder " + std::to_string(100 + i);
        deepDoubleByteFolder += hyo + hyo + hyo + hyo + hyo + hyo + hyo + hyo + hyo + "\\";
    }
    // The loop leaves a trailing backslash, which is removed so that "\mame.exe" is not preceded
    // by two.
    deepDoubleByteFolder.pop_back();
    const Case cases[] = {
        {"mame.exe", EmulatorFiles::Kind::File, Reason::NotFullPath, 0},
        {"\\MAME\\mame.exe", EmulatorFiles::Kind::File, Reason::NotFullPath, 0},
        {"C:MAME\\mame.exe", EmulatorFiles::Kind::File, Reason::NotFullPath, 0},
        {"C:\\MAME\\missing.exe", EmulatorFiles::Kind::Missing, Reason::Missing, 0},
        {"C:\\MAME\\tools", EmulatorFiles::Kind::Folder, Reason::Folder, 0},
        {"\\\\server\\games\\mame.exe", EmulatorFiles::Kind::File, Reason::FolderOnNetwork, 0},
        {deepFolder + "\\mame.exe", EmulatorFiles::Kind::File, Reason::FolderTooLong,
         deepFolder.size()},
        // Counted in characters: 26 folders of 9 two-byte characters, 25 backslashes and C:\.
        {deepDoubleByteFolder + "\\mame.exe", EmulatorFiles::Kind::File, Reason::FolderTooLong,
         3 + 26 * 9 + 25},
    };
    for (const Case& c : cases) {
        files.kinds[c.mamePath] = c.kind;
        settings.MamePath = c.mamePath;
        const LaunchOutcome outcome = Launch("pacman.zip");
        EXPECT_EQ(outcome.kind, Kind::EmulatorUnusable) << c.mamePath;
        EXPECT_EQ(outcome.emulatorPath, c.mamePath);
        EXPECT_EQ(outcome.emulator.reason, c.reason) << c.mamePath;
        EXPECT_EQ(outcome.emulator.folderLength, c.folderLength) << c.mamePath;
    }
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

// A drive's root keeps its backslash as the working directory, since "C:" alone would not name the
// root.
TEST_F(CheckedLaunchTest, AnEmulatorInADrivesRootRunsInThatRoot) {
    files.kinds["C:\\mame.exe"] = EmulatorFiles::Kind::File;
    settings.MamePath = "C:\\mame.exe";
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::Run);
    EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\");
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame pacman -rp \"C:\\MAME\\roms\" -window\r\n");
}

// When the base name could start something else, such as the command echo or a mame.com beside
// mame.exe, the line names the file as ".\name.ext" in the emulator's folder, and quotes it if it
// holds a space.
TEST_F(CheckedLaunchTest, AnEmulatorWhoseBaseNameCouldRunSomethingElseIsNamedByItsFile) {
    struct Case {
        const char* mamePath;
        const char* sibling;
        const char* line;
    };
    for (const Case& c : {
             Case{"C:\\MAME\\echo.exe", nullptr,
                  ".\\echo.exe pacman -rp \"C:\\MAME\\roms\" -window\r\n"},
             Case{"C:\\MAME\\mame.exe", "C:\\MAME\\mame.com",
                  ".\\mame.exe pacman -rp \"C:\\MAME\\roms\" -window\r\n"},
             Case{"C:\\MAME\\my mame.bat", nullptr,
                  "\".\\my mame.bat\" pacman -rp \"C:\\MAME\\roms\" -window\r\n"},
         }) {
        files.kinds[c.mamePath] = EmulatorFiles::Kind::File;
        if (c.sibling != nullptr) {
            files.kinds[c.sibling] = EmulatorFiles::Kind::File;
        }
        settings.MamePath = c.mamePath;
        EXPECT_EQ(Launch("pacman.zip").kind, Kind::Run);
        EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"), c.line);
        EXPECT_EQ(FakeChildProcess::startedDirectory, "C:\\MAME");
    }
}

}  // namespace
}  // namespace velmora
