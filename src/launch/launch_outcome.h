// What became of a launch, for the window to tell the user.
#pragma once

#include <cstdint>
#include <string>

#include "launch/emulator_check.h"
#include "launch/run_outcome.h"

namespace velmora {

struct LaunchOutcome {
    enum class Kind {
        NoEmulatorPath,     // nothing launched: the emulator's path is not set
        OptionLikeGame,     // nothing launched: the emulator would read the game as an option
        ScriptNotOpened,    // nothing launched: the script file cannot be opened
        ScriptWriteFailed,  // nothing launched: writing or closing the script failed
        ScriptRefused,      // nothing launched: no place for the script was safe
        Run,                // the script was handed to the runner: run says what became of it
        // nothing launched: the script's interpreter would read a character as another one
        CharacterNotCarried,
        EmulatorUnusable,  // nothing launched: the emulator cannot be started as configured
        EntryNameChanged,  // nothing launched: the list shows the file under another name
        LineTooLong,       // nothing launched: the interpreter would cut the script's line
    };
    Kind kind = Kind::Run;
    std::string gameName;    // OptionLikeGame
    std::string scriptPath;  // ScriptWriteFailed
    std::string refusal;     // ScriptRefused: the place refused and why
    RunOutcome run;          // Run
    struct Uncarried {
        std::string character;        // as the settings or the ROM list hold it
        std::uint32_t codePoint = 0;  // 0 when unknown
        std::string text;             // the name, path or options that hold it
    };
    Uncarried uncarried;         // CharacterNotCarried
    std::string emulatorPath;    // EmulatorUnusable
    EmulatorProblem emulator;    // EmulatorUnusable
    std::string entryText;       // EntryNameChanged
    std::size_t lineLength = 0;  // LineTooLong: in characters, without its line end
    std::size_t lineLimit = 0;   // LineTooLong
};

}  // namespace velmora
