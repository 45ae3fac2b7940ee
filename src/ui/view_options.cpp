// The section holds the two options under names a reader of the file understands.
#include "ui/view_options.h"

namespace velmora {
namespace {

constexpr char kSection[] = "View";
constexpr char kOnlyGamesThatRun[] = "OnlyGamesThatRun";
constexpr char kHideClones[] = "HideClones";

// Only the exact text "true" counts as on, so "True", "1" or a missing key all read as off.
bool IsOn(const SectionValues& values, const char* key) {
    const auto found = values.find(key);
    return found != values.end() && found->second == "true";
}

const char* Word(bool on) {
    return on ? "true" : "false";
}

}  // namespace

ViewOptions ReadViewOptions(SettingsSections& sections) {
    const SectionValues values = sections.ReadSection(kSection);
    return ViewOptions{IsOn(values, kOnlyGamesThatRun), IsOn(values, kHideClones)};
}

bool WriteViewOptions(SettingsSections& sections, const ViewOptions& options) {
    // Both keys are written together in one WriteSection call, each as "true" or "false", the only
    // forms IsOn reads as on or off.
    return sections.WriteSection(kSection, {{kOnlyGamesThatRun, Word(options.onlyGamesThatRun)},
                                            {kHideClones, Word(options.hideClones)}});
}

}  // namespace velmora
