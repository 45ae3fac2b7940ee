// Wires the Qt and POSIX services into the core's bundle.
#include "platform/qt/qt_services.h"

#include <QFile>
#include <QStandardPaths>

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
            m_gameNames,
            LaunchServices{m_dialect, m_codePage, m_scriptFile, m_processes, m_host, &m_locator}} {}

}  // namespace velmora::qt
