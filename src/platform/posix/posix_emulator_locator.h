// Finds the emulator as a POSIX shell would, so that the script's first word is a full path.
#pragma once

#include "launch/emulator_locator.h"

namespace velmora {

class PosixEmulatorLocator final : public EmulatorLocator {
public:
    // A name without a slash is looked up on PATH; a relative path is taken from the current
    // directory. The emulator starts in the directory that holds it, "/" for one in the root.
    // A name that PATH does not hold is left to the shell, which says that it is not found.
    EmulatorLocation Locate(const std::string& mamePath) override;
};

}  // namespace velmora
