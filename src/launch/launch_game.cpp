// The launch: from a ROM entry to a running emulator whose output fills the pane.
#include "launch/launch_game.h"

#include <optional>

#include "launch/emulator_check.h"
#include "launch/emulator_runner.h"
#include "launch/launch_request.h"

namespace velmora {
namespace {

LaunchOutcome Outcome(LaunchOutcome::Kind kind) {
    LaunchOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

// The characters of line's line end: CR LF or LF.
std::size_t LineEndLength(std::string_view line) {
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") {
        return 2;
    }
    return !line.empty() && line.back() == '\n' ? 1 : 0;
}

// Checks the emulator before the interpreter is trusted with it, and settles how the line
// names it. The folder of an emulator in a drive's root is that root, not whatever folder is
// current on that drive.
EmulatorProblem CheckAndName(LaunchRequest& request, const std::string& mamePath,
                             const EmulatorFiles& files, const LaunchServices& services) {
    const std::string root = request.emulatorDirectory + services.dialect.PathSeparator();
    if (!files.IsFullPath(request.emulatorDirectory) && files.IsFullPath(root)) {
        request.emulatorDirectory = root;
    }
    const EmulatorProblem problem =
        CheckEmulator(mamePath, request.emulatorDirectory, files, services.codePage);
    if (!problem) {
        request.namesEmulatorFile = services.dialect.NeedsEmulatorFileName(request, files);
    }
    return problem;
}

}  // namespace

LaunchOutcome LaunchGame(std::string_view entryText, const PathSettings& settings, OutputPane& pane,
                         const LaunchServices& services, EntryName entryName) {
    using Kind = LaunchOutcome::Kind;
    if (settings.MamePath.empty()) {
        return Outcome(Kind::NoEmulatorPath);
    }
    if (entryName == EntryName::Changed) {
        LaunchOutcome outcome = Outcome(Kind::EntryNameChanged);
        outcome.entryText = std::string(entryText);
        return outcome;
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
    if (services.files != nullptr) {
        if (const EmulatorProblem problem =
                CheckAndName(request, launched.MamePath, *services.files, services)) {
            LaunchOutcome outcome = Outcome(Kind::EmulatorUnusable);
            outcome.emulatorPath = launched.MamePath;
            outcome.emulator = problem;
            return outcome;
        }
    }
    if (!request.gameName.empty() && request.gameName.front() == '-') {
        LaunchOutcome outcome = Outcome(Kind::OptionLikeGame);
        outcome.gameName = request.gameName;
        return outcome;
    }

    const std::string line = dialect.ScriptText(request, launched);
    if (const std::size_t limit = dialect.LineLimit()) {
        const std::size_t length = CharacterCount(line, services.codePage) - LineEndLength(line);
        if (length > limit) {
            LaunchOutcome outcome = Outcome(Kind::LineTooLong);
            outcome.lineLength = length;
            outcome.lineLimit = limit;
            return outcome;
        }
    }

    // Each text on its own first, so that the message names the one that holds the character;
    // the whole line comes last and is what gets written.
    EncodedText script;
    const std::string& emulatorName =
        request.namesEmulatorFile ? request.emulatorFileName : request.emulatorBaseName;
    for (const std::string_view text :
         {std::string_view(emulatorName), std::string_view(request.gameName),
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
