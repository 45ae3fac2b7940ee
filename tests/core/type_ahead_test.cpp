// What type-ahead selects in the ROM list.
#include "ui/type_ahead.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

const std::vector<TypeAheadKeys> kList = {
    {"1942.zip", "1942 (revision b)"},
    {"dkong.zip", "donkey kong (us set 1)"},
    {"galaga.zip", "galaga (namco rev. b)"},
    {"pacman.zip", "pac-man (midway)"},
    {"readme.txt", ""},
    {"sf2.zip", "street fighter ii: the world warrior (world 910522)"},
    {"sf2ce.zip", "street fighter ii': champion edition (street fighter 2' 920513 world)"},
    {"streets.zip", ""},
};

TEST(TypeAheadTest, FileNamesFirstThenAnyPartOfAFullName) {
    struct Case {
        const char* typed;
        std::optional<std::size_t> current;
        bool refining;
        std::optional<std::size_t> selected;
    };
    const Case cases[] = {
        {"p", std::nullopt, false, 3},  // the start of a file name
        {"s", 5, false, 6},             // the next one after the current entry
        {"s", 7, false, 5},             // round the end of the list
        {"sf", 5, true, 5},             // typing on keeps a match that still fits
        {"sf2c", 5, true, 6},
        {"street", std::nullopt, false, 7},  // a file name that starts so wins
        {"kong", std::nullopt, false, 1},    // then any part of a full name
        {"fighter", 5, false, 6},
        {"fighter", 6, false, 5},
        {"fighter", 5, true, 5},
        {"midway", 7, false, 3},
        {"zzz", 2, false, std::nullopt},
        {"", 2, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTypedEntry(kList, c.typed, c.current, c.refining), c.selected)
            << c.typed << " from " << (c.current ? static_cast<int>(*c.current) : -1);
    }
    EXPECT_EQ(FindTypedEntry({}, "a", std::nullopt, false), std::nullopt);
}

}  // namespace
}  // namespace velmora
