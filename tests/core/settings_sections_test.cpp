// The names a section of its own and its keys may have.
#include "settings/settings_sections.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Each case says whether a name is accepted as a section name and as a key: General in any letter
// case may be a key but never a section, and each of the other rejected names is neither.
TEST(SettingsSectionsTest, NamesAreSafeEverywhereAndNeverGeneral) {
    const struct {
        const char* name;
        bool section;
        bool key;
    } cases[] = {
        {"MainWindow", true, true},    {"view.options-2_b", true, true},
        {"General", false, true},      {"general", false, true},
        {"GENERAL", false, true},      {"", false, false},
        {"a b", false, false},         {"a=b", false, false},
        {"a/b", false, false},         {"[x]", false, false},
        {"caf\xc3\xa9", false, false}, {"%General", false, false},
    };
    for (const auto& c : cases) {
        // The name goes into any failure message, so a failing case can be told apart inside the
        // loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSectionName(c.name), c.section);
        EXPECT_EQ(IsSectionKey(c.name), c.key);
    }
}

}  // namespace
}  // namespace velmora
