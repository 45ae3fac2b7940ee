// Finding the emulator on Linux: a bare name on PATH, a relative path, a program in the root.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace velmora::testing {
namespace {

// Runs the test from another directory, then goes back.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& path)
        : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;
    ~ScopedCurrentDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(m_old, ignored);
    }

private:
    std::filesystem::path m_old;
};

class EmulatorPathTest : public LaunchFixture {
protected:
    LaunchOutcome LaunchWith(const std::string& mamePath) {
        PathSettings settings;
        settings.MamePath = mamePath;
        settings.RomPath = root / "roms";
        return Launch("pacman.zip", settings);
    }
    std::string Canonical(const std::string& path) const {
        return std::filesystem::canonical(path).string();
    }
};

TEST_F(EmulatorPathTest, ABareNameRunsTheFirstExecutableFileOfThatNameOnPath) {
    MakeDir(root / "folders", 0755);
    MakeDir(root / "folders/velmora-mame", 0755);
    MakeDir(root / "plain", 0755);
    WriteFile(root / "plain/velmora-mame", "#!/bin/sh\n");
    ::chmod((root / "plain/velmora-mame").c_str(), 0644);
    const std::string found = InstallEchoEmulator("bin", "velmora-mame");
    InstallEchoEmulator("later", "velmora-mame");
    ScopedEnv path("PATH", root / "folders" + ":" + root / "plain" + ":" + root / "bin/" + ":" +
                               root / "later" + ":/usr/bin:/bin");

    LaunchWith("velmora-mame");

    ASSERT_TRUE(messageBox.shown.empty()) << messageBox.shown[0].first;
    const EchoReport echo = ParseEcho(pane.Text());
    ASSERT_FALSE(echo.args.empty());
    EXPECT_EQ(echo.args[0], found);
    EXPECT_EQ(echo.cwd, Canonical(root / "bin"));
}

// A relative entry of PATH, and an empty one, which stands for the current directory.
TEST_F(EmulatorPathTest, RelativeEntriesOfPathAreTakenFromTheCurrentDirectory) {
    const std::string found = InstallEchoEmulator("here", "velmora-mame");
    for (const std::string& entries : {std::string("here"), root / "missing" + "::/usr/bin"}) {
        SCOPED_TRACE(entries);
        ScopedCurrentDirectory current(entries == "here" ? root.Path() : root / "here");
        ScopedEnv path("PATH", entries);
        pane.text = "";

        LaunchWith("velmora-mame");

        const EchoReport echo = ParseEcho(pane.Text());
        ASSERT_FALSE(echo.args.empty());
        EXPECT_EQ(echo.args[0], found);
        EXPECT_EQ(echo.cwd, Canonical(root / "here"));
    }
}

// The shell would take the word for an assignment, and from inside the emulator's own
// directory the relative path would lead nowhere.
TEST_F(EmulatorPathTest, ARelativePathIsTakenFromTheCurrentDirectory) {
    const std::string found = InstallEchoEmulator("v=1", "fakelog");
    ScopedCurrentDirectory current(root.Path());

    LaunchWith("v=1/fakelog");

    const EchoReport echo = ParseEcho(pane.Text());
    ASSERT_FALSE(echo.args.empty());
    EXPECT_EQ(echo.args[0], found);
    EXPECT_EQ(echo.args[1], "pacman");
    EXPECT_EQ(echo.cwd, Canonical(root / "v=1"));
}

// As in a shell: the script runs, and the shell's "not found" status is told in the pane.
TEST_F(EmulatorPathTest, ANameThatIsNotOnPathEndsAsNotFound) {
    MakeDir(root / "empty", 0755);
    ScopedEnv path("PATH", root / "empty");

    const LaunchOutcome outcome = LaunchWith("velmora-mame");

    EXPECT_TRUE(messageBox.shown.empty());
    EXPECT_EQ(outcome.kind, LaunchOutcome::Kind::Run);
    EXPECT_EQ(outcome.run.exit.value, 127);
    EXPECT_NE(pane.Text().find(LaunchEndText(outcome)), std::string::npos) << pane.Text();
}

TEST_F(EmulatorPathTest, AProgramInTheRootStartsInTheRoot) {
    const EmulatorLocation where = locator.Locate("/mame");
    EXPECT_EQ(where.path, "/mame");
    EXPECT_EQ(where.directory, "/");

    const std::string missing = "/velmora-no-such-emulator-" + std::to_string(::getpid());
    const LaunchOutcome outcome = LaunchWith(missing);

    EXPECT_TRUE(messageBox.shown.empty()) << "the child started in the root";
    EXPECT_EQ(outcome.kind, LaunchOutcome::Kind::Run);
    EXPECT_EQ(outcome.run.exit.value, 127);
}

}  // namespace
}  // namespace velmora::testing
