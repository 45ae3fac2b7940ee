// The launch: from a ROM entry to a running emulator whose output fills the pane.
#include "launch/launch_game.h"

#include <optional>

#include "launch/emulator_runner.h"
#include "launch/launch_request.h"

namespace velmora {
namespace {

LaunchOutcome Outcome(LaunchOutcome::Kind kind) {
    LaunchOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

LaunchOutcome LaunchGame(std::string_view entryText, const PathSettings& settings, OutputPane& pane,
                         const LaunchServices& services) {
    using Kind = LaunchOutcome::Kind;
    if (settings.MamePath.empty()) {
        return Outcome(Kind::NoEmulatorPath);
    }

    const LaunchDialect& dialect = services.dialect;
    const char separator = dialect.PathSeparator();
    // Where the platform finds the emulator itself, the script names it as found.
    PathSettings launched = settings;
    std::optional<EmulatorLocation> where;
    if (services.locator != nullptr) {
        where = services.locator->Locate(settings.MamePath);
        launched.MamePath = where->path;
    }
    LaunchRequest request =
        MakeLaunchRequest(entryText, launched.MamePath, separator, services.codePage);
    if (where) {
        request.emulatorDirectory = std::move(where->directory);
    }
    if (!request.gameName.empty() && request.gameName.front() == '-') {
        LaunchOutcome outcome = Outcome(Kind::OptionLikeGame);
        outcome.gameName = request.gameName;
        return outcome;
    }

    // Each text on its own first, so that the message names the one that holds the character;
    // the whole line comes last and is what gets written.
    const std::string line = dialect.ScriptText(request, launched);
    EncodedText script;
    for (const std::string_view text :
         {std::string_view(request.emulatorBaseName), std::string_view(request.gameName),
          std::string_view(launched.RomPath), std::string_view(launched.MameOptions),
          std::string_view(line)}) {
        script = services.encoding.Encode(text);
        if (!script.Carried()) {
            LaunchOutcome outcome = Outcome(Kind::CharacterNotCarried);
            outcome.uncarried = {script.uncarried, script.codePoint, std::string(text)};
            return outcome;
        }
    }

    // Whatever the script file makes for this launch alone goes once the launch has ended.
    struct ScriptPlace {
        ScriptFile& file;
        ~ScriptPlace() { file.LaunchEnded(); }
    } place{services.scriptFile};
    const auto pathIn = [&](std::string directory) {
        if (!directory.empty() && directory.back() == separator) {
            directory.pop_back();
        }
        return directory + separator + std::string(dialect.ScriptName());
    };
    std::string scriptPath = pathIn(services.scriptFile.TemporaryDirectory());
    ScriptFile::Result written = services.scriptFile.Write(scriptPath, script.bytes);
    if (written == ScriptFile::Result::CannotOpen) {
        if (std::string fresh = services.scriptFile.FreshDirectory(); !fresh.empty()) {
            scriptPath = pathIn(std::move(fresh));
            written = services.scriptFile.Write(scriptPath, script.bytes);
        }
    }
    switch (written) {
        case ScriptFile::Result::Written:
            break;
        case ScriptFile::Result::CannotOpen:
            return Outcome(Kind::ScriptNotOpened);
        case ScriptFile::Result::WriteFailed: {
            LaunchOutcome outcome = Outcome(Kind::ScriptWriteFailed);
            outcome.scriptPath = scriptPath;
            return outcome;
        }
        case ScriptFile::Result::Refused: {
            LaunchOutcome outcome = Outcome(Kind::ScriptRefused);
            outcome.refusal = services.scriptFile.RefusalReason();
            return outcome;
        }
    }

    CEmulatorRunner runner(services.processes, services.host);
    LaunchOutcome outcome = Outcome(Kind::Run);
    outcome.run =
        runner.RunAndCapture(pane, request.emulatorDirectory, dialect.ChildCommandLine(scriptPath));
    return outcome;
}

}  // namespace velmora
