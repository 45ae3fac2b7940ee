// Sections of their own in the settings, for what the program keeps beside the three settings.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velmora {

// Keys and their values; a value holds any bytes.
using SectionValues = std::map<std::string, std::string>;

// A section or key name that is safe everywhere: ASCII letters, digits, '_', '.' and '-'. The
// General section, where the three settings live, is never a section of its own.
bool IsSectionName(std::string_view name);
bool IsSectionKey(std::string_view key);

class SettingsSections {
public:
    virtual ~SettingsSections() = default;
    // The values of section; empty when it, or the settings, are missing or cannot be read.
    virtual SectionValues ReadSection(std::string_view section) = 0;
    // Sets each key of values in section, which is made when missing, as one change; every
    // other key and line stays as it was. False when nothing was changed: a name that is not
    // a section's or a key's, or settings that cannot be read or written.
    virtual bool WriteSection(std::string_view section, const SectionValues& values) = 0;
};

}  // namespace velmora
