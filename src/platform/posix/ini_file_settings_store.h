// The settings on Linux: an INI file per user, with a machine-wide one read as fallback.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_sections.h"
#include "settings/settings_store.h"

namespace velmora {

// The configuration directories, as the XDG base directories name them.
struct SettingsDirectories {
    std::string user;                  // $XDG_CONFIG_HOME: read first, and the one written
    std::vector<std::string> machine;  // $XDG_CONFIG_DIRS: read, in order, when the user has none
};

// Organisation "Tarnwick" and application "Velmora" give user/Tarnwick/Velmora.conf, or the
// first file of that name in the machine directories when the user's holds none of the values
// asked for. The file is read and written whole by the program's own INI code, so every byte of
// a value round-trips and every line of the file that is not the program's own stays as it
// was. Sections of their own live in the same file, the program's own location; only the
// user's file is ever written.
class IniFileSettingsStore final : public SettingsStore, public SettingsSections {
public:
    explicit IniFileSettingsStore(SettingsDirectories directories);

    std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) override;
    std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) override;
    std::optional<UnreadableSettings> Unreadable(const SettingsLocation& location) override;

    SectionValues ReadSection(std::string_view section) override;
    bool WriteSection(std::string_view section, const SectionValues& values) override;

private:
    struct StoredFile {
        std::string path;
        std::optional<std::string> text;  // nothing when it cannot be read
        int error;                        // why not
    };
    // The first file that holds a key of section: the user's, else a machine-wide one. A file
    // that cannot be read counts, since it may hold one. Nothing when no file does.
    std::optional<StoredFile> FileHolding(const SettingsLocation& location,
                                          std::string_view section) const;
    std::string UserFile(const SettingsLocation& location) const;

    SettingsDirectories m_directories;
};

}  // namespace velmora
