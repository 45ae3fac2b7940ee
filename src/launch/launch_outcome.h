// What became of a launch, for the window to tell the user.
#pragma once

#include <cstdint>
#include <string>

#include "launch/child_exit.h"

namespace velmora {

struct LaunchOutcome {
    enum class Kind {
        NoEmulatorPath,     // nothing launched: the emulator's path is not set
        OptionLikeGame,     // nothing launched: the emulator would read the game as an option
        ScriptNotOpened,    // nothing launched: the script file cannot be opened
        ScriptWriteFailed,  // nothing launched: writing or closing the script failed
        ScriptRefused,      // nothing launched: no place for the script was safe
        PipeFailed,         // nothing launched: no pipe for the output
        ProcessFailed,      // nothing launched: the child cannot be started
        Ran,                // the child ran and has ended
        // nothing launched: the script's interpreter would read a character as another one
        CharacterNotCarried,
    };
    Kind kind = Kind::Ran;
    std::string gameName;        // OptionLikeGame
    std::string scriptPath;      // ScriptWriteFailed
    std::string refusal;         // ScriptRefused: the place refused and why
    ChildExit exit;              // Ran
    bool endedByUser = false;    // Ran: the user asked to end it
    bool outputEndsLine = true;  // Ran: the pane is empty or ends with a line break
    struct Uncarried {
        std::string character;        // as the settings or the ROM list hold it
        std::uint32_t codePoint = 0;  // 0 when unknown
        std::string text;             // the name, path or options that hold it
    };
    Uncarried uncarried;  // CharacterNotCarried
};

}  // namespace velmora
