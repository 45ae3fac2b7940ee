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

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Null when nothing is stored at location or it cannot be read.
    virtual std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) = 0;
    // Creates the location and whatever is missing above it; null when it cannot be written.
    virtual std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) = 0;
};

}  // namespace velmora
