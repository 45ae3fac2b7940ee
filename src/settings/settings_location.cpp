// Naming the settings' location from the key path the string table holds.
#include "settings/settings_location.h"

#include <vector>

#include "res/resource.h"
#include "res/string_table.h"

namespace velmora {

SettingsLocation LocationOfKeyPath(const std::string& keyPath) {
    std::vector<std::string> names;
    std::string name;
    for (char c : keyPath + '\\') {
        if (c != '\\') {
            name += c;
        } else if (!name.empty()) {
            names.push_back(std::move(name));
            name.clear();
        }
    }
    // keyPath is kept whole, as written, for the registry.
    SettingsLocation location{keyPath, {}, {}};
    if (names.size() >= 2) {
        location.organisation = names[names.size() - 2];
        location.application = names.back();
    }
    return location;
}

SettingsLocation PathSettingsLocation() {
    return LocationOfKeyPath(StringTableText(IDS_REGISTRYKEY));
}

}  // namespace velmora
