// A launch through the real batch file, cmd.exe, runner and pane, as the main window makes it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "fakes/fake_services.h"
#include "launch/cmd_dialect.h"
#include "launch/launch_game.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_emulator_files.h"
#include "platform/win32/win32_output_pane.h"
#include "platform/win32/win32_rom_list.h"
#include "platform/win32/win32_runner_host.h"
#include "platform/win32/win32_script_encoding.h"
#include "platform/win32/win32_script_file.h"
#include "ui/launch_report.h"
#include "win32_test_support.h"

namespace velmora::testing {

// The emulator is argv_echo in a folder with a blank in its name; the temporary folder,
// where the batch file goes, has one too.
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

    // Makes files of these real names in folder, lists it through the real ROM list, and
    // returns the entries as the list shows them.
    std::vector<std::string> ListFilesNamed(const ScratchFolder& folder,
                                            std::initializer_list<const wchar_t*> names,
                                            win32::Win32RomList& list) {
        for (const wchar_t* name : names) {
            const std::wstring path =
                std::wstring(folder.Path().begin(), folder.Path().end()) + L"\\" + name;
            ::CloseHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        EXPECT_TRUE(list.DirList(folder.Path()));
        return m_window.ListEntries();
    }

    // Launches and tells the user about it as the main window does.
    EchoedCall Launch(const std::string& entryText, const PathSettings& settings,
                      EntryName entryName = EntryName::AsOnDisk) {
        win32::Win32OutputPane pane(m_window.Edit());
        const LaunchOutcome outcome = LaunchGame(entryText, settings, pane, m_services, entryName);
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
    win32::Win32EmulatorFiles m_files;
    LaunchServices m_services{
        m_dialect, win32::AnsiCodePage(), m_scriptFile, m_processes, m_host, nullptr, m_encoding,
        &m_files};
};

}  // namespace velmora::testing
