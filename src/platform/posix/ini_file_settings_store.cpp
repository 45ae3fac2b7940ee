// Reading the settings file, and changing it by reading, changing and replacing it whole.
#include "platform/posix/ini_file_settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/posix/whole_file.h"
#include "settings/ini/ini_document.h"
#include "settings/settings_location.h"

namespace velmora {
namespace {

// The file's name below a configuration directory: organisation/application.conf.
std::string RelativeFile(const SettingsLocation& location) {
    // For example, "Tarnwick" and "Velmora" give "Tarnwick/Velmora.conf"; an empty part gives an
    // empty string, which callers take to mean there is no file.
    if (location.organisation.empty() || location.application.empty()) {
        return {};
    }
    return location.organisation + "/" + location.application + ".conf";
}

// For example, "a/b.conf" gives "a", and a name with no slash gives ".".
std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Makes directory and whatever is missing above it.
bool MakeDirectories(const std::string& directory) {
    // Unlike a bare EEXIST check, an existing entry is accepted only if stat shows it is a
    // directory; mode 0777 leaves the umask to decide.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        struct stat info {};
        if (::mkdir(part.c_str(), 0777) != 0 &&
            (errno != EEXIST || ::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

// What the file at path holds now; an empty text where there is no file.
std::optional<std::string> CurrentText(const std::string& path, int& error) {
    std::optional<std::string> text = ReadWholeFile(path, error);
    // A missing file reads as empty text so that the first write creates it; any other error, such
    // as EACCES, gives nothing.
    if (!text && error == ENOENT) {
        text.emplace();
    }
    return text;
}

// Applies change to what the file holds at the moment of writing; a file that cannot be read
// is never replaced.
bool Update(const std::string& path, const std::function<void(IniDocument&)>& change) {
    // Each change is applied to the file's text as it is now, not as it was when a handle opened
    // it, so values written by others in between are kept except the ones changed here.
    if (!MakeDirectories(DirectoryOf(path))) {
        return false;
    }
    int error = 0;
    const std::optional<std::string> text = CurrentText(path, error);
    // Refusing here keeps an unreadable file from being replaced by one that holds only the new
    // values.
    if (!text) {
        return false;
    }
    IniDocument document(*text);
    change(document);
    return ReplaceWholeFile(path, document.Text());
}

// Reads come from the snapshot taken at opening; SetValue changes the snapshot and records the
// change, and Close replays the recorded changes onto the current file.
class IniSettings final : public SettingsHandle {
public:
    // Without a path the settings are only read.
    IniSettings(std::string path, std::string_view text)
        : m_path(std::move(path)), m_document(text) {}
    ~IniSettings() override { Close(); }

    // Returns one entry per name, in the same order, with nothing for a name the general section
    // lacks.
    std::vector<std::optional<std::string>> QueryValues(
        const std::vector<std::string>& names) override {
        std::vector<std::optional<std::string>> values;
        for (const std::string& name : names) {
            values.push_back(m_document.Value(IniDocument::kGeneral, name));
        }
        return values;
    }

    // A name set twice is recorded twice; the changes replay in order, so the last one wins.
    bool SetValue(const std::string& name, std::string_view data) override {
        if (m_path.empty() || m_closed) {
            return false;
        }
        m_document.SetValue(IniDocument::kGeneral, name, data);
        m_changes.emplace_back(name, data);
        return true;
    }

    // Only settings that were changed are written; reading alone leaves the file alone.
    bool Close() override {
        // Only the first call writes; later calls, including the destructor's, return the
        // remembered result, so an unclosed writing handle still saves.
        if (!m_closed) {
            m_closed = true;
            m_closedOk = m_changes.empty() || Update(m_path, [this](IniDocument& document) {
                             for (const auto& [name, data] : m_changes) {
                                 document.SetValue(IniDocument::kGeneral, name, data);
                             }
                         });
        }
        return m_closedOk;
    }

private:
    std::string m_path;
    IniDocument m_document;
    std::vector<std::pair<std::string, std::string>> m_changes;
    bool m_closed = false;
    // Starts true, so a handle with no changes reports success.
    bool m_closedOk = true;
};

}  // namespace

IniFileSettingsStore::IniFileSettingsStore(SettingsDirectories directories)
    : m_directories(std::move(directories)) {}

// Empty when there is no location or no user directory, and callers then refuse to write.
std::string IniFileSettingsStore::UserFile(const SettingsLocation& location) const {
    const std::string relative = RelativeFile(location);
    if (relative.empty() || m_directories.user.empty()) {
        return {};
    }
    return m_directories.user + "/" + relative;
}

std::optional<IniFileSettingsStore::StoredFile> IniFileSettingsStore::FileHolding(
    const SettingsLocation& location, std::string_view section) const {
    const std::string relative = RelativeFile(location);
    if (relative.empty()) {
        return std::nullopt;
    }
    // The user's directory comes first, then the machine directories in their given order.
    std::vector<std::string> directories = {m_directories.user};
    directories.insert(directories.end(), m_directories.machine.begin(),
                       m_directories.machine.end());
    for (const std::string& directory : directories) {
        if (directory.empty()) {
            continue;
        }
        StoredFile file{directory + "/" + relative, std::nullopt, 0};
        file.text = ReadWholeFile(file.path, file.error);
        // A readable file counts only if it holds a value of section, so a user file that holds
        // only other sections falls through to a machine file. An unreadable file counts unless
        // the error shows there is no file at all (ENOENT, ENOTDIR).
        if (file.text ? !IniDocument(*file.text).Values(section).empty()
                      : file.error != ENOENT && file.error != ENOTDIR) {
            return file;
        }
    }
    return std::nullopt;
}

std::unique_ptr<SettingsHandle> IniFileSettingsStore::OpenForReading(
    const SettingsLocation& location) {
    const std::optional<StoredFile> file = FileHolding(location, IniDocument::kGeneral);
    // A holding file that cannot be read gives no handle here; Unreadable reports it instead.
    if (!file || !file->text) {
        return nullptr;
    }
    return std::make_unique<IniSettings>(std::string(), *file->text);
}

// Starts from the user's file alone, even when reading fell back to a machine file, so values from
// the machine file are not copied into the user's file.
std::unique_ptr<SettingsHandle> IniFileSettingsStore::CreateForWriting(
    const SettingsLocation& location) {
    const std::string path = UserFile(location);
    if (path.empty() || !MakeDirectories(DirectoryOf(path))) {
        return nullptr;
    }
    int error = 0;
    const std::optional<std::string> text = CurrentText(path, error);
    return text ? std::make_unique<IniSettings>(path, *text) : nullptr;
}

// Reports something only when the first holding file could not be read, with the strerror text for
// its errno.
std::optional<UnreadableSettings> IniFileSettingsStore::Unreadable(
    const SettingsLocation& location) {
    const std::optional<StoredFile> file = FileHolding(location, IniDocument::kGeneral);
    if (!file || file->text) {
        return std::nullopt;
    }
    return UnreadableSettings{file->path, std::strerror(file->error)};
}

SectionValues IniFileSettingsStore::ReadSection(std::string_view section) {
    SectionValues values;
    // An invalid section name, or a key that fails IsSectionKey, is left out of what is returned.
    if (!IsSectionName(section)) {
        return values;
    }
    const std::optional<StoredFile> file = FileHolding(PathSettingsLocation(), section);
    if (file && file->text) {
        for (auto& [key, value] : IniDocument(*file->text).Values(section)) {
            if (IsSectionKey(key)) {
                values[key] = std::move(value);
            }
        }
    }
    return values;
}

// Any invalid key refuses the whole write before the file is touched; an empty path or an invalid
// section also returns false without calling Update.
bool IniFileSettingsStore::WriteSection(std::string_view section, const SectionValues& values) {
    const std::string path = UserFile(PathSettingsLocation());
    for (const auto& [key, value] : values) {
        if (!IsSectionKey(key)) {
            return false;
        }
    }
    return !path.empty() && IsSectionName(section) && Update(path, [&](IniDocument& document) {
        for (const auto& [key, value] : values) {
            document.SetValue(section, key, value);
        }
    });
}

}  // namespace velmora
