// Every service the core asks of the Windows front end, built together.
#pragma once

#include <windows.h>

#include "launch/cmd_dialect.h"
#include "platform/win32/win32_child_process.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_dialog_runner.h"
#include "platform/win32/win32_emulator_files.h"
#include "platform/win32/win32_file_picker.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_runner_host.h"
#include "platform/win32/win32_script_encoding.h"
#include "platform/win32/win32_script_file.h"
#include "platform/win32/win32_window_stack.h"
#include "ui/app_services.h"

namespace velmora::win32 {

// Members are declared before the bundle that refers to them.
class Win32Services {
public:
    explicit Win32Services(HINSTANCE instance);
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    AppServices& App() { return m_app; }

private:
    WindowStack m_windows;
    Win32RunnerHost m_host{m_windows};
    Win32DialogRunner m_dialogs;
    Win32FilePicker m_picker{m_windows};
    Win32RegistryStore m_settings;
    Win32MessageBox m_messageBox{m_windows};
    Win32ScriptFile m_scriptFile;
    CodePageConversion m_encoding;
    Win32EmulatorFiles m_emulatorFiles;
    Win32ProcessFactory m_processes;
    CmdDialect m_dialect{AnsiCodePage()};
    NoGameNames m_gameNames;  // the list shows file names only
    AppServices m_app;
};

}  // namespace velmora::win32
