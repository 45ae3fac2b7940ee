// Where the main window opens, and how its place is kept in its own section of the settings.
#include "ui/window_place.h"

#include <gtest/gtest.h>

namespace velmora {

// Equality and printing are declared in velmora's own namespace so that EXPECT_EQ finds them
// through argument-dependent lookup, and a failed comparison prints a rectangle as x,y
// widthxheight.
bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool operator==(const Size& a, const Size& b) {
    return a.width == b.width && a.height == b.height;
}
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// Each part is written as integers separated by single blanks: four for the frame, two for the
// client size, true for maximised, and as many numbers for the split as it has parts. Reading
// these back gives the same place.
TEST(WindowPlaceTest, TheKeptPlaceIsReadBackAndAnythingElseIsLeftOut) {
    const WindowPlace place{{-20, 35, 1210, 830}, {1200, 800}, true, {520, 240}};
    const SectionValues values = WindowPlaceValues(place);
    EXPECT_EQ(values, (SectionValues{{"Frame", "-20 35 1210 830"},
                                     {"Size", "1200 800"},
                                     {"Maximized", "true"},
                                     {"Split", "520 240"}}));
    const std::optional<WindowPlace> read = ReadWindowPlace(values);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->frame, place.frame);
    EXPECT_EQ(read->client, place.client);
    EXPECT_TRUE(read->maximized);
    EXPECT_EQ(read->split, place.split);

    // The whole place is refused when Frame or Size is missing, or has the wrong count of numbers,
    // a stray or doubled blank, commas, text, a zero width, a negative size or a number too large.
    // A faulty Split only drops the split.
    const struct {
        const char* name;
        SectionValues values;
        bool read;
        std::vector<int> split;
    } cases[] = {
        {"nothing kept", {}, false, {}},
        {"no size", {{"Frame", "0 0 10 10"}}, false, {}},
        {"three numbers", {{"Frame", "0 0 10"}, {"Size", "5 5"}}, false, {}},
        {"not numbers", {{"Frame", "a 0 10 10"}, {"Size", "5 5"}}, false, {}},
        {"a blank at the end", {{"Frame", "0 0 10 10 "}, {"Size", "5 5"}}, false, {}},
        {"two blanks", {{"Frame", "0  0 10 10"}, {"Size", "5 5"}}, false, {}},
        {"commas", {{"Frame", "0,0,10,10"}, {"Size", "5 5"}}, false, {}},
        {"no width", {{"Frame", "0 0 0 10"}, {"Size", "5 5"}}, false, {}},
        {"a size below nothing", {{"Frame", "0 0 10 10"}, {"Size", "-5 5"}}, false, {}},
        {"too large a number", {{"Frame", "0 0 10 99999999999"}, {"Size", "5 5"}}, false, {}},
        {"a split that cannot be read is left out",
         {{"Frame", "0 0 10 10"}, {"Size", "5 5"}, {"Split", "3 x"}},
         true,
         {}},
        {"a part of no height is no split",
         {{"Frame", "0 0 10 10"}, {"Size", "5 5"}, {"Split", "3 0"}},
         true,
         {}},
        {"a split of three parts",
         {{"Frame", "0 0 10 10"}, {"Size", "5 5"}, {"Split", "3 4 5"}},
         true,
         {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WindowPlace> got = ReadWindowPlace(c.values);
        ASSERT_EQ(got.has_value(), c.read);
        if (got) {
            EXPECT_EQ(got->split, c.split);
            // None of these cases has a Maximized value, and a missing value reads as not
            // maximised.
            EXPECT_FALSE(got->maximized);
        }
    }
}

// Frames include the decorations, so the minimum client of 640 by 480 gives a frame of 650 by 510.
// Centred on the first screen of 1600 by 1000, that frame starts at (1600 - 650) / 2 = 475 and
// (1000 - 510) / 2 = 245, and a kept 910 by 630 frame centres at 345, 185.
TEST(WindowPlaceTest, TheKeptPlaceReturnsOnlyWhereItFitsOnAScreenThatExists) {
    const Size minimum{640, 480};
    const Size decorations{10, 30};
    const std::vector<Rect> twoScreens = {{0, 0, 1600, 1000}, {1600, 0, 1280, 1024}};
    // Every kept place is maximised with a split of 300 and 200, so the loop can check that both
    // survive wherever the frame ends up.
    const auto kept = [](Rect frame, Size client) {
        return std::optional<WindowPlace>(WindowPlace{frame, client, true, {300, 200}});
    };
    const struct {
        const char* name;
        std::optional<WindowPlace> kept;
        std::vector<Rect> screens;
        Rect frame;
        Size client;
    } cases[] = {
        {"nothing kept: centred at the minimum",
         std::nullopt,
         twoScreens,
         {475, 245, 650, 510},
         minimum},
        {"on the primary screen",
         kept({100, 50, 910, 630}, {900, 600}),
         twoScreens,
         {100, 50, 910, 630},
         {900, 600}},
        {"on the second screen",
         kept({1700, 10, 1010, 830}, {1000, 800}),
         twoScreens,
         {1700, 10, 1010, 830},
         {1000, 800}},
        {"on a screen that is gone: centred at its size",
         kept({3000, 10, 910, 630}, {900, 600}),
         twoScreens,
         {345, 185, 910, 630},
         {900, 600}},
        {"across two screens",
         kept({1500, 10, 910, 630}, {900, 600}),
         twoScreens,
         {345, 185, 910, 630},
         {900, 600}},
        {"its title bar above the screen",
         kept({100, -5, 910, 630}, {900, 600}),
         twoScreens,
         {345, 185, 910, 630},
         {900, 600}},
        {"larger than the primary screen: the minimum",
         kept({1600, 0, 1210, 1010}, {1200, 980}),
         {{0, 0, 1600, 1000}},
         {475, 245, 650, 510},
         minimum},
        {"smaller than the minimum: the minimum",
         kept({100, 50, 610, 430}, {600, 400}),
         twoScreens,
         {475, 245, 650, 510},
         minimum},
        {"a screen just large enough", std::nullopt, {{0, 0, 650, 510}}, {0, 0, 650, 510}, minimum},
        {"a screen too small: the title bar stays on it",
         std::nullopt,
         {{10, 20, 600, 400}},
         {10, 20, 650, 510},
         minimum},
        {"a screen that does not start at nothing",
         std::nullopt,
         {{-1600, -200, 1600, 1000}},
         {-1125, 45, 650, 510},
         minimum},
    };
    // A screen too small for the minimum frame still gets it, at the screen's own top-left corner
    // 10, 20, so the title bar stays on the screen. A screen starting at -1600, -200 shifts the
    // centred frame to -1600 + 475 = -1125 and -200 + 245 = 45.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlace place = PlaceWindow(c.kept, minimum, decorations, c.screens);
        EXPECT_EQ(place.frame, c.frame);
        EXPECT_EQ(place.client, c.client);
        // The maximised state and the split are kept wherever the window opens.
        EXPECT_EQ(place.maximized, c.kept.has_value());
        EXPECT_EQ(place.split, c.kept ? std::vector<int>({300, 200}) : std::vector<int>());
    }
}

}  // namespace
}  // namespace velmora
