// Every service the core asks of the Linux front end, built together, and the one place that
// connects the windows to them.
#pragma once

#include <memory>

#include "launch/sh_dialect.h"
#include "platform/posix/ini_file_settings_store.h"
#include "platform/posix/posix_child_process.h"
#include "platform/posix/posix_emulator_locator.h"
#include "platform/posix/posix_script_file.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_dialog_runner.h"
#include "platform/qt/qt_file_picker.h"
#include "platform/qt/qt_game_checks.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_runner_host.h"
#include "platform/qt/user_guide.h"
#include "text/code_page.h"
#include "ui/app_services.h"

namespace velmora::qt {

// The configuration directories as Qt names them on this desktop.
SettingsDirectories StandardSettingsDirectories();

// Needs a QApplication; members are declared before the bundle that refers to them.
class QtServices {
public:
    explicit QtServices(SettingsDirectories settings = StandardSettingsDirectories());
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    AppServices& App() { return m_app; }
    QtDialogRunner& Dialogs() { return m_dialogs; }
    // Sections of their own in the settings file, for what the window keeps between runs.
    SettingsSections& Sections() { return m_settings; }
    // What the emulator says of the games, asked in the background.
    QtGameChecks& GameChecks() { return m_gameChecks; }

private:
    std::unique_ptr<DialogWidget> MakeWindow(unsigned templateId, QWidget* owner);

    QtFilePicker m_picker;
    QtGameChecks m_gameChecks;
    QtDialogRunner m_dialogs{
        [this](unsigned templateId, QWidget* owner) { return MakeWindow(templateId, owner); }};
    IniFileSettingsStore m_settings;
    QtMessageBox m_messageBox;
    QtRunnerHost m_host;
    PosixScriptFile m_scriptFile;
    PosixProcessFactory m_processes;
    PosixEmulatorLocator m_locator;
    ShDialect m_dialect;
    LocaleCodePage m_codePage;
    QtUserGuide m_guide;
    AppServices m_app;
};

}  // namespace velmora::qt
