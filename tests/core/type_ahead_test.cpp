// What type-ahead selects in the ROM list, for one search and for runs of typing.
#include "ui/type_ahead.h"

#include <gtest/gtest.h>

#include <cctype>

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

constexpr TypeAheadStep kRefine = TypeAheadStep::Refine;
constexpr TypeAheadStep kKeep = TypeAheadStep::Keep;
constexpr TypeAheadStep kNext = TypeAheadStep::Next;

TEST(TypeAheadTest, FileNamesFirstThenAnyPartOfAFullName) {
    struct Case {
        const char* typed;
        std::optional<std::size_t> current;
        TypeAheadStep step;
        std::optional<std::size_t> selected;
    };
    const Case cases[] = {
        {"p", std::nullopt, kNext, 3},  // the start of a file name
        {"s", 5, kNext, 6},             // the next one after the current entry
        {"s", 7, kNext, 0},             // after the file names, the full names that hold it
        {"s", 1, kNext, 5},             // after the full names, round to the file names
        {"sf", 5, kRefine, 5},          // typing on keeps a match that still fits
        {"sf2c", 5, kRefine, 6},
        {"street", std::nullopt, kNext, 7},  // a file name that starts so wins
        {"street", 1, kRefine, 7},
        {"street", 5, kRefine, 7},         // refining leaves a full name for a file name
        {"street", 5, kKeep, 5},           // typing a text again keeps what still matches
        {"street", 7, kNext, 5},           // then the full names that hold it
        {"street", 6, kNext, 7},           // round again
        {"kong", std::nullopt, kNext, 1},  // then any part of a full name
        {"fighter", 5, kNext, 6},
        {"fighter", 6, kNext, 5},
        {"fighter", 5, kRefine, 5},
        {"midway", 7, kNext, 3},  // from an entry that does not match
        {"galaga", 2, kNext, 2},  // the only match is its own next
        {"zzz", 2, kNext, std::nullopt},
        {"", 2, kNext, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTypedEntry(kList, c.typed, c.current, c.step), c.selected)
            << c.typed << " from " << (c.current ? static_cast<int>(*c.current) : -1) << " step "
            << static_cast<int>(c.step);
    }
    EXPECT_EQ(FindTypedEntry({}, "a", std::nullopt, kNext), std::nullopt);
}

std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// Keys typed one after another, each selecting what it found as the list would.
TEST(TypeAheadTest, RunsOfTypingStepOnWhenTheSameTextIsTypedAgain) {
    struct Key {
        const char* text;  // "F3" stands for the key that finds the next match
        bool goesOn;
        std::optional<std::size_t> selected;  // nothing: no match, the selection stays
        const char* typed;
    };
    struct Case {
        const char* name;
        std::optional<std::size_t> start;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"one letter again steps through its entries, then the full names, and wraps",
         std::nullopt,
         {{"s", false, 5, "s"},
          {"s", true, 6, "s"},
          {"s", true, 7, "s"},
          {"s", true, 0, "s"},
          {"s", true, 1, "s"},
          {"s", true, 5, "s"}}},
        {"a word typed again goes to its next match",
         std::nullopt,
         {{"s", false, 5, "s"},
          {"T", true, 7, "sT"},
          {"reet", true, 7, "sTreet"},
          // After a pause the same word: its start keeps the entry, its end steps on.
          {"s", false, 7, "s"},
          {"tree", true, 7, "stree"},
          {"t", true, 5, "street"},
          {"street", false, 6, "street"},
          {"street", false, 7, "street"}}},
        {"F3 goes on and wraps",
         2,
         {{"F3", false, 2, ""},  // nothing typed yet: nothing to find
          {"fighter", false, 5, "fighter"},
          {"F3", false, 6, "fighter"},
          {"F3", false, 5, "fighter"},
          {"F3", true, 6, "fighter"}}},
        {"no match leaves the selection and says so",
         std::nullopt,
         {{"galag", false, 2, "galag"},
          {"x", true, std::nullopt, "galagx"},
          {"F3", false, std::nullopt, "galagx"},
          {"d", false, 1, "d"}}},
        {"a new word after a pause starts afresh",
         std::nullopt,
         {{"pac", false, 3, "pac"}, {"dk", false, 1, "dk"}, {"o", true, 1, "dko"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeAhead typeAhead(AsciiLowered);
        std::optional<std::size_t> selected = c.start;
        for (const Key& key : c.keys) {
            SCOPED_TRACE(key.text);
            TypeAhead::Answer answer;
            if (std::string_view(key.text) == "F3") {
                const std::optional<TypeAhead::Answer> next = typeAhead.FindNext(kList, selected);
                answer = next ? *next : TypeAhead::Answer{"", selected};
            } else {
                answer = typeAhead.Type(key.text, key.goesOn, kList, selected);
            }
            EXPECT_EQ(answer.found, key.selected);
            EXPECT_EQ(answer.typed, key.typed);
            if (answer.found) {
                selected = answer.found;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
