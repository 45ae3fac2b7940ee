// The settings on Linux: an INI file per user, with a machine-wide one read as fallback.
#pragma once

#include "settings/settings_store.h"

namespace velmora::qt {

// Organisation "Tarnwick" and application "Velmora" give $XDG_CONFIG_HOME/Tarnwick/Velmora.conf
// for the user, or the same name in the directories of $XDG_CONFIG_DIRS (/etc/xdg) when the
// user has none.
class QtSettingsStore final : public SettingsStore {
public:
    std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) override;
    std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) override;
};

}  // namespace velmora::qt
