// Wires the Qt and POSIX services into the core's bundle, and each window to the services it
// shows.
#include "platform/qt/qt_services.h"

#include <QFile>
#include <QStandardPaths>

#include "platform/qt/main_window_widget.h"
#include "platform/qt/qt_rom_list.h"
#include "res/resource.h"

namespace velmora::qt {

SettingsDirectories StandardSettingsDirectories() {
    // The list starts with the user's own directory.
    QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    SettingsDirectories directories;
    directories.user =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .toStdString();
    for (const QString& directory : all) {
        const std::string native = QFile::encodeName(directory).toStdString();
        if (native != directories.user) {
            directories.machine.push_back(native);
        }
    }
    return directories;
}

QtServices::QtServices(SettingsDirectories settings)
    : m_settings(std::move(settings)),
      m_app{m_dialogs,
            m_picker,
            m_settings,
            m_messageBox,
            m_gameChecks,
            LaunchServices{m_dialect, m_codePage, m_scriptFile, m_processes, m_host, &m_locator},
            &m_guide,
            &m_settings} {
    // The game gets the processor: no background query starts while it runs.
    m_host.onLaunching = [this](bool launching) { m_gameChecks.SetLaunching(launching); };
}

// The main window opens where it was last closed, when that still fits. Its list tells the
// pickers where the ROMs are and the checks what the folder holds, and shows what the emulator
// says of each game.
std::unique_ptr<DialogWidget> QtServices::MakeWindow(unsigned templateId, QWidget* owner) {
    if (templateId == IDD_VELMORA_DIALOG) {
        auto window = std::make_unique<MainWindowWidget>(owner);
        window->OpenAt(ReadWindowPlace(m_settings.ReadSection(kMainWindowSection)));
        window->onClosing = [this](const WindowPlace& place) {
            m_settings.WriteSection(kMainWindowSection, WindowPlaceValues(place));
        };
        QtRomList* list = window->List();
        list->onListed = [this, list](const std::string& directory) {
            m_picker.OpenIn(directory);
            m_gameChecks.Listed(directory, list->AllNames());
        };
        const auto showFacts = [this, list] { list->SetFacts(m_gameChecks.Facts()); };
        const auto showChecking = [this, list] {
            const std::optional<GameChecks::Progress> checking = m_gameChecks.Checking();
            list->ShowChecking(
                checking ? QString::fromStdString(CheckingText(checking->done, checking->total))
                         : QString());
        };
        showFacts();
        showChecking();
        QObject::connect(&m_gameChecks, &QtGameChecks::FactsChanged, list, showFacts);
        QObject::connect(&m_gameChecks, &QtGameChecks::CheckingChanged, list, showChecking);
        return window;
    }
    if (const DialogLayout* layout = FindDialogLayout(templateId)) {
        return std::make_unique<DialogWidget>(*layout, owner);
    }
    return nullptr;
}

}  // namespace velmora::qt
