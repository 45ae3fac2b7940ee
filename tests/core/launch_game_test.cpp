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
    EXPECT_EQ(outcome.kind, Kind::Ran);
    EXPECT_EQ(outcome.exit.how, ChildExit::How::Exited);
    EXPECT_EQ(outcome.exit.value, 2);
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
    pane.SetText("earlier output");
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
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::Ran);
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
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::PipeFailed);
    processes.script.pipeFails = false;
    processes.script.startFails = true;
    EXPECT_EQ(Launch("pacman.zip").kind, Kind::ProcessFailed);
}

}  // namespace
}  // namespace velmora
