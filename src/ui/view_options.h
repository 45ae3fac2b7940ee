// The list's views, "Only Games That Run" and "Hide Clones", as the settings keep them.
#pragma once

#include "settings/settings_sections.h"

namespace velmora {

// Both off gives every file of the folder.
struct ViewOptions {
    bool onlyGamesThatRun = false;  // hides what cannot run and what is no machine
    bool hideClones = false;        // hides the sets that are clones of another

    bool operator==(const ViewOptions& other) const {
        return onlyGamesThatRun == other.onlyGamesThatRun && hideClones == other.hideClones;
    }
    bool operator!=(const ViewOptions& other) const { return !(*this == other); }
};

// In the section "View", as "true" or "false"; anything else, or nothing, is off.
ViewOptions ReadViewOptions(SettingsSections& sections);
bool WriteViewOptions(SettingsSections& sections, const ViewOptions& options);

}  // namespace velmora
