// The file is read and written whole by the program's own INI code, so every byte of a value
// round-trips and every part of the file that is not the program's own stays as it was.
#include "platform/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/ini/ini_document.h"
#include "platform/posix/whole_file.h"

namespace velmora::qt {
namespace {

// The file's name relative to a configuration directory: organisation/application.conf.
QString RelativeFile(const SettingsLocation& location) {
    if (location.organisation.empty() || location.application.empty()) {
        return {};
    }
    return QString::fromStdString(location.organisation) + QLatin1Char('/') +
           QString::fromStdString(location.application) + QStringLiteral(".conf");
}

QString UserFile(const QString& relative) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + relative;
}

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

class IniSettings final : public SettingsHandle {
public:
    IniSettings(std::string path, std::string_view text)
        : m_path(std::move(path)), m_document(text) {}
    ~IniSettings() override { Close(); }

    std::vector<std::optional<std::string>> QueryValues(
        const std::vector<std::string>& names) override {
        std::vector<std::optional<std::string>> values;
        for (const std::string& name : names) {
            values.push_back(m_document.Value(name));
        }
        return values;
    }

    bool SetValue(const std::string& name, std::string_view data) override {
        m_document.SetValue(name, data);
        m_changed = true;
        return true;
    }

    // Only settings that were changed are written; reading alone leaves the file alone.
    bool Close() override {
        if (!m_closed) {
            m_closed = true;
            m_closedOk = !m_changed || ReplaceWholeFile(m_path, m_document.Text());
        }
        return m_closedOk;
    }

private:
    std::string m_path;
    IniDocument m_document;
    bool m_changed = false;
    bool m_closed = false;
    bool m_closedOk = true;
};

}  // namespace

std::unique_ptr<SettingsHandle> QtSettingsStore::OpenForReading(const SettingsLocation& location) {
    const QString relative = RelativeFile(location);
    if (relative.isEmpty()) {
        return nullptr;
    }
    // The user's file, else the first machine-wide one; the list starts with the user's
    // directory.
    const QStringList directories =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& directory : directories) {
        const QFileInfo file(directory + QLatin1Char('/') + relative);
        if (file.exists()) {
            const std::string path = NativePath(file.filePath());
            const std::optional<std::string> text =
                file.isFile() ? ReadWholeFile(path) : std::nullopt;
            if (!text) {
                return nullptr;
            }
            return std::make_unique<IniSettings>(path, *text);
        }
    }
    return nullptr;
}

// What the file already holds is read first, so that all of it can be kept; a file that
// cannot be read is not overwritten.
std::unique_ptr<SettingsHandle> QtSettingsStore::CreateForWriting(
    const SettingsLocation& location) {
    const QString relative = RelativeFile(location);
    if (relative.isEmpty()) {
        return nullptr;
    }
    const QFileInfo file(UserFile(relative));
    if (!QDir().mkpath(file.path()) || (file.exists() && !file.isFile())) {
        return nullptr;
    }
    const std::string path = NativePath(file.filePath());
    std::optional<std::string> text = file.exists() ? ReadWholeFile(path) : std::string();
    if (!text) {
        return nullptr;
    }
    return std::make_unique<IniSettings>(path, *text);
}

}  // namespace velmora::qt
