// The double-click's launch: checks, the script and the hand-over to the runner.
#include "launch/launch_game.h"

#include <gtest/gtest.h>

#include "fakes/fake_app.h"

namespace velmora {
namespace {

using testing::FakeApp;
using testing::FakeChildProcess;
using testing::FakeOutputPane;

class LaunchGameTest : public ::testing::Test {
protected:
    LaunchOutcome Launch(std::string_view entryText) {
        return LaunchGame(entryText, settings, pane, app.services.launch);
    }

    PathSettings settings{"C:\\MAME\\mame.exe", "C:\\MAME\\roms", "-window"};
    FakeApp app;
    testing::FakeScriptFile& scriptFile = app.scriptFile;
    testing::FakeProcessFactory& processes = app.processes;
    FakeOutputPane pane;
};

using Kind = LaunchOutcome::Kind;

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

TEST_F(LaunchGameTest, DropsOneTrailingSeparatorOfTheTemporaryDirectory) {
    for (const auto& [directory, path] :
         {std::pair{"C:\\TEMP\\", "C:\\TEMP\\mame.bat"}, std::pair{"C:\\", "C:\\mame.bat"},
          std::pair{"C:\\TEMP", "C:\\TEMP\\mame.bat"}}) {
        scriptFile.temporaryDirectory = directory;
        Launch("pacman.zip");
        EXPECT_EQ(FakeChildProcess::startedCommandLine, path);
    }
}

TEST_F(LaunchGameTest, LaunchesWithAnEmptyGameNameWhenNoEntryIsSelected) {
    Launch("");
    EXPECT_EQ(scriptFile.files.at("C:\\TEMP\\mame.bat"),
              "mame  -rp \"C:\\MAME\\roms\" -window\r\n");
    EXPECT_EQ(processes.created, 1);
}

TEST_F(LaunchGameTest, AsksForTheEmulatorPathInsteadOfLaunching) {
    settings.MamePath.clear();
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::NoEmulatorPath);
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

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

TEST_F(LaunchGameTest, RefusesAGameNameThatLooksLikeAnOption) {
    const LaunchOutcome outcome = Launch("-listxml.zip");
    EXPECT_EQ(outcome.kind, Kind::OptionLikeGame);
    EXPECT_EQ(outcome.gameName, "-listxml");
    EXPECT_EQ(scriptFile.writes, 0);
    EXPECT_EQ(processes.created, 0);
}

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

}  // namespace
}  // namespace velmora
