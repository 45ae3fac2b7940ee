// The load and save sequences: value names, their order, and the text up to the first NUL.
#include "settings/path_settings_store.h"

namespace velmora {
namespace {

constexpr char kRomPath[] = "RomPath";
constexpr char kMamePath[] = "MamePath";
constexpr char kMameOptions[] = "MameOptions";

// A stored value is text up to its first NUL byte.
std::string TextOf(const std::optional<std::string>& data) {
    if (!data) {
        return {};
    }
    return data->substr(0, data->find('\0'));
}

}  // namespace

std::optional<PathSettings> LoadPathSettings(SettingsStore& store) {
    std::unique_ptr<SettingsHandle> handle = store.OpenForReading(PathSettingsLocation());
    if (!handle) {
        return std::nullopt;
    }
    PathSettings settings;
    const auto values = handle->QueryValues({kRomPath, kMamePath, kMameOptions});
    if (values.size() == 3) {
        settings.RomPath = TextOf(values[0]);
        settings.MamePath = TextOf(values[1]);
        settings.MameOptions = TextOf(values[2]);
    }
    handle->Close();
    return settings;
}

bool SavePathSettings(SettingsStore& store, const PathSettings& settings) {
    std::unique_ptr<SettingsHandle> handle = store.CreateForWriting(PathSettingsLocation());
    if (!handle) {
        return false;
    }
    bool saved = handle->SetValue(kRomPath, settings.RomPath);
    saved = handle->SetValue(kMamePath, settings.MamePath) && saved;
    saved = handle->SetValue(kMameOptions, settings.MameOptions) && saved;
    return handle->Close() && saved;
}

}  // namespace velmora
