// Loading and saving the three settings in the settings store.
#pragma once

#include <optional>

#include "settings/path_settings.h"
#include "settings/settings_store.h"

namespace velmora {

// The stored settings; nothing when none can be opened. A value that is missing from the
// store leaves its setting empty and the others still load.
std::optional<PathSettings> LoadPathSettings(SettingsStore& store);

// Writes all three values, each even when an earlier one failed; false when any part of the
// save failed.
bool SavePathSettings(SettingsStore& store, const PathSettings& settings);

}  // namespace velmora
