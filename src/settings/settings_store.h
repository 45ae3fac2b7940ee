// The settings store: where the three settings are kept between runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_location.h"

namespace velmora {

// Open settings; closed when destroyed.
class SettingsHandle {
public:
    virtual ~SettingsHandle() = default;
    // The data of each named value, in the order asked; nothing for a value that is missing.
    virtual std::vector<std::optional<std::string>> QueryValues(
        const std::vector<std::string>& names) = 0;
    virtual bool SetValue(const std::string& name, std::string_view data) = 0;
    // Closes the settings, committing what was set; false when that failed.
    virtual bool Close() = 0;
};

// Settings that are stored but cannot be read: where they are, and why not.
struct UnreadableSettings {
    std::string where;
    std::string why;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Null when nothing is stored at location or it cannot be read.
    virtual std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) = 0;
    // Creates the location and whatever is missing above it; null when it cannot be written.
    // Settings that are stored there but cannot be read are never replaced.
    virtual std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) = 0;
    // What is stored at location but cannot be read; nothing when it can be read, when nothing
    // is stored, and for a store that cannot tell these apart.
    virtual std::optional<UnreadableSettings> Unreadable(const SettingsLocation& location) {
        (void)location;
        return std::nullopt;
    }
};

}  // namespace velmora
