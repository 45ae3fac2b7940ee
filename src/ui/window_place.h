// Where a window that can grow opens, and what of its place is kept between runs: size,
// position, maximised state and split, in a section of the settings of its own.
#pragma once

#include <optional>
#include <vector>

#include "settings/settings_sections.h"

namespace velmora {

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(const Rect& other) const;
};

struct WindowPlace {
    Rect frame;   // with its title bar and borders, when not maximised, on the desktop
    Size client;  // inside that frame
    bool maximized = false;
    std::vector<int> split;  // the heights of the window's parts, top first; empty: not kept
};

// The section of the main window.
inline constexpr char kMainWindowSection[] = "MainWindow";

// The place kept in values; nothing when values hold none, or one that cannot be read.
std::optional<WindowPlace> ReadWindowPlace(const SectionValues& values);
SectionValues WindowPlaceValues(const WindowPlace& place);

// Where the window opens. screens are the desktop's screens now, each without its panels, the
// primary first; decorations is how much the title bar and borders add to the client's size.
// The kept place returns when its frame lies wholly on one screen and its client is no smaller
// than the minimum. Otherwise the window is centred on the primary screen at the kept size
// where that fits, else at the minimum, never with its title bar above or left of the screen;
// its maximised state and split stay as kept.
WindowPlace PlaceWindow(const std::optional<WindowPlace>& kept, Size minimum, Size decorations,
                        const std::vector<Rect>& screens);

}  // namespace velmora
