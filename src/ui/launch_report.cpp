// The messages of a launch that did not run.
#include "ui/launch_report.h"

#include "res/resource.h"
#include "res/string_table.h"

namespace velmora {

std::string DiskFullText(std::string_view path) {
    return "Disk full while accessing " + std::string(path) + ".";
}

std::string OptionLikeGameText(std::string_view gameName) {
    return "The game \"" + std::string(gameName) +
           "\" is not launched: the emulator would take a name that begins with \"-\" for an "
           "option.";
}

void ShowLaunchOutcome(const LaunchOutcome& outcome, MessageBoxService& messageBox) {
    using Kind = LaunchOutcome::Kind;
    switch (outcome.kind) {
        case Kind::NoEmulatorPath:
            messageBox.Show(StringTableText(IDS_NOMAMEPATH), MessageIcon::Exclamation);
            break;
        case Kind::OptionLikeGame:
            messageBox.Show(OptionLikeGameText(outcome.gameName), MessageIcon::Exclamation);
            break;
        case Kind::ScriptWriteFailed:
            messageBox.Show(DiskFullText(outcome.scriptPath), MessageIcon::Stop);
            break;
        case Kind::PipeFailed:
            messageBox.Show(kPipeErrorText, MessageIcon::Exclamation);
            break;
        case Kind::ProcessFailed:
            messageBox.Show(kProcessErrorText, MessageIcon::Exclamation);
            break;
        case Kind::ScriptNotOpened:  // the one failure that stays silent
        case Kind::Ran:
            break;
    }
}

}  // namespace velmora
