// A fake of the settings' sections of their own: a map of sections, and a switch to fail.
#pragma once

#include <map>
#include <string>

#include "settings/settings_sections.h"

namespace velmora::testing {

class FakeSettingsSections : public SettingsSections {
public:
    // A section never written reads as an empty SectionValues.
    SectionValues ReadSection(std::string_view section) override {
        const auto found = sections.find(std::string(section));
        return found == sections.end() ? SectionValues() : found->second;
    }
    // A write is all or nothing: the fail switch, the section name and every key are checked
    // before any value is stored. Stored values merge into the section, so keys not in values keep
    // their old data; writes counts only accepted writes.
    bool WriteSection(std::string_view section, const SectionValues& values) override {
        if (writeFails || !IsSectionName(section)) {
            return false;
        }
        for (const auto& [key, value] : values) {
            if (!IsSectionKey(key)) {
                return false;
            }
        }
        SectionValues& stored = sections[std::string(section)];
        for (const auto& [key, value] : values) {
            stored[key] = value;
        }
        ++writes;
        return true;
    }

    std::map<std::string, SectionValues> sections;
    bool writeFails = false;
    int writes = 0;
};

}  // namespace velmora::testing
