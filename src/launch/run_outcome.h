// What became of one run of the emulator's script.
#pragma once

#include <cstdint>

#include "launch/child_exit.h"

namespace velmora {

// True when the child was started and has ended.
struct RunOutcome {
    enum class Kind { PipeFailed, ProcessFailed, Ran };
    Kind kind = Kind::Ran;
    ChildExit exit;              // when it ran
    bool endedByUser = false;    // the user asked to end it while it ran
    bool outputEndsLine = true;  // the pane is empty or its text ends with a line break
    // How many bytes at the end of the child's output the pane could not hold: read, and not
    // shown.
    std::uint64_t bytesNotShown = 0;

    explicit operator bool() const { return kind == Kind::Ran; }
};

}  // namespace velmora
