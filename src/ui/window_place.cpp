// Numbers are kept as text, "x y w h", so the file stays readable and a value that does not
// read as one is left out rather than guessed at.
#include "ui/window_place.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace velmora {
namespace {

constexpr char kFrame[] = "Frame";
constexpr char kSize[] = "Size";
constexpr char kMaximized[] = "Maximized";
constexpr char kSplit[] = "Split";

// The whole numbers of text, one blank between each two; nothing when it holds anything else.
std::optional<std::vector<int>> Numbers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view part =
            text.substr(start, blank == std::string_view::npos ? blank : blank - start);
        const char* const end = part.data() + part.size();
        int number = 0;
        const auto [next, error] = std::from_chars(part.data(), end, number);
        // An empty part, from a leading, trailing or doubled blank or an empty text, is refused,
        // as are a value out of int's range and anything after the digits; a leading minus is
        // accepted. "10 20 300 400" gives four numbers, while "10  20" and "12px" give nothing.
        if (part.empty() || error != std::errc() || next != end) {
            return std::nullopt;
        }
        numbers.push_back(number);
        if (blank == std::string_view::npos) {
            return numbers;
        }
        start = blank + 1;
    }
}

// Single blanks between the numbers, the form Numbers reads back.
std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : " ") + std::to_string(number);
    }
    return text;
}

std::optional<std::vector<int>> Value(const SectionValues& values, const char* key,
                                      std::size_t count) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    std::optional<std::vector<int>> numbers = Numbers(found->second);
    // A count of 0 accepts any number of values; Numbers never returns an empty list, so there is
    // at least one.
    if (!numbers || (count != 0 && numbers->size() != count)) {
        return std::nullopt;
    }
    return numbers;
}

bool AtLeast(Size size, Size minimum) {
    return size.width >= minimum.width && size.height >= minimum.height;
}

Size Plus(Size a, Size b) {
    return {a.width + b.width, a.height + b.height};
}

}  // namespace

bool Rect::Contains(const Rect& other) const {
    // Edges are inclusive: a frame exactly the size and place of a screen counts as lying on it.
    return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
           other.y + other.height <= y + height;
}

std::optional<WindowPlace> ReadWindowPlace(const SectionValues& values) {
    const std::optional<std::vector<int>> frame = Value(values, kFrame, 4);
    const std::optional<std::vector<int>> size = Value(values, kSize, 2);
    // Only the sizes must be positive; x and y may be negative.
    if (!frame || !size || (*frame)[2] <= 0 || (*frame)[3] <= 0 || (*size)[0] <= 0 ||
        (*size)[1] <= 0) {
        return std::nullopt;
    }
    WindowPlace place;
    place.frame = {(*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3]};
    place.client = {(*size)[0], (*size)[1]};
    const auto maximized = values.find(kMaximized);
    // An absent or other value than "true" means not maximised.
    place.maximized = maximized != values.end() && maximized->second == "true";
    if (std::optional<std::vector<int>> split = Value(values, kSplit, 0)) {
        // A split with any height of zero or less is dropped, but the rest of the place is still
        // returned.
        if (std::all_of(split->begin(), split->end(), [](int height) { return height > 0; })) {
            place.split = std::move(*split);
        }
    }
    return place;
}

SectionValues WindowPlaceValues(const WindowPlace& place) {
    SectionValues values = {
        {kFrame, Joined({place.frame.x, place.frame.y, place.frame.width, place.frame.height})},
        {kSize, Joined({place.client.width, place.client.height})},
        {kMaximized, place.maximized ? "true" : "false"},
    };
    // Split is written only when kept, so an empty split reads back as not kept rather than as a
    // value that cannot be read.
    if (!place.split.empty()) {
        values[kSplit] = Joined(place.split);
    }
    return values;
}

WindowPlace PlaceWindow(const std::optional<WindowPlace>& kept, Size minimum, Size decorations,
                        const std::vector<Rect>& screens) {
    if (kept && AtLeast(kept->client, minimum) &&
        std::any_of(screens.begin(), screens.end(),
                    [&](const Rect& screen) { return screen.Contains(kept->frame); })) {
        return *kept;
    }
    WindowPlace place;
    if (kept) {
        place.maximized = kept->maximized;
        place.split = kept->split;
    }
    // With no screens an empty rectangle at the origin is used, where no positive kept size fits,
    // and the frame lands at 0, 0.
    const Rect screen = screens.empty() ? Rect{} : screens.front();
    const bool keptSizeFits =
        kept && AtLeast(kept->client, minimum) &&
        AtLeast({screen.width, screen.height}, Plus(kept->client, decorations));
    // The kept size is used only when it reaches the minimum and, with the decorations, fits the
    // primary screen.
    place.client = keptSizeFits ? kept->client : minimum;
    const Size frame = Plus(place.client, decorations);
    // On a screen {0, 0, 1920, 1040} an 800 by 600 frame goes to 560, 220; a frame 2000 wide would
    // start at -40 and is held at 0, so its title bar stays on the screen.
    place.frame = {std::max(screen.x, screen.x + (screen.width - frame.width) / 2),
                   std::max(screen.y, screen.y + (screen.height - frame.height) / 2), frame.width,
                   frame.height};
    return place;
}

}  // namespace velmora
