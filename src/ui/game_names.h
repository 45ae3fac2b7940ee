// Where the ROM list gets the full names of the games: asked of the emulator in the background.
#pragma once

#include <string>

namespace velmora {

class GameNamesSource {
public:
    virtual ~GameNamesSource() = default;
    // Asks the emulator at emulatorPath for its catalogue without waiting for the answer; the
    // list shows the names once they arrive. An empty path or a failed answer shows none.
    virtual void Ask(const std::string& emulatorPath) = 0;
};

// For a front end whose list shows file names only.
class NoGameNames final : public GameNamesSource {
public:
    void Ask(const std::string&) override {}
};

}  // namespace velmora
