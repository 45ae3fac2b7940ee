// Where the settings live, named once: a key path for the registry, two names for a file.
#pragma once

#include <string>

namespace velmora {

struct SettingsLocation {
    std::string keyPath;       // names joined by backslashes, as the registry takes them
    std::string organisation;  // the last name but one
    std::string application;   // the last name
};

// The program's own location, from its key path in the string table, read afresh each time.
SettingsLocation PathSettingsLocation();

// Splits a key path into the location's names; both stay empty without two names.
SettingsLocation LocationOfKeyPath(const std::string& keyPath);

}  // namespace velmora
