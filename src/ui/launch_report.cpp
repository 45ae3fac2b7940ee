// The messages of a launch that did not run.
#include "ui/launch_report.h"

#include <cstdint>
#include <cstdio>

#include "res/resource.h"
#include "res/string_table.h"

namespace velmora {
namespace {

// A status is kept as an unsigned 32-bit value so the large Windows crash codes fit beside the
// small exit codes.
struct StatusMeaning {
    std::uint32_t status;
    const char* meaning;
};

// The emulator's own statuses, then those of the shell and of cmd.exe that runs the script,
// then the ways a Windows program ends when it crashes or is stopped.
constexpr StatusMeaning kStatusMeanings[] = {
    {1, "failed validity checks"},
    {2, "required files are missing"},
    {3, "fatal error"},
    {4, "device error"},
    {5, "no such machine"},
    {6, "invalid configuration"},
    {7, "the files identified are not ROM images"},
    {8, "only some of the files were identified"},
    {9, "no files were identified"},
    {126, "the emulator was found but could not be run"},
    {127, "the emulator was not found"},
    {9009, "the command interpreter could not find the emulator"},
    {0xC0000005, "it crashed (access violation)"},
    {0xC00000FD, "it crashed (stack overflow)"},
    {0xC000013A, "it was interrupted"},
};

// Comparing as unsigned 32-bit lets a negative int find a crash code: -1073741819 is 0xC0000005
// and reads "it crashed (access violation)". A status missing from the table gives nullptr, and
// LaunchEndText then shows the number alone.
const char* MeaningOf(int status) {
    for (const StatusMeaning& entry : kStatusMeanings) {
        if (entry.status == static_cast<std::uint32_t>(status)) {
            return entry.meaning;
        }
    }
    return nullptr;
}

// Non-negative statuses print in decimal; a negative one prints as 0x and eight upper-case hex
// digits, so -1073741819 gives "0xC0000005", which fits the 16-byte buffer.
std::string StatusNumber(int status) {
    if (status >= 0) {
        return std::to_string(status);
    }
    // Windows' crash statuses read as the hexadecimal codes that are documented.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<std::uint32_t>(status));
    return hex;
}

// Grouped by threes, whatever the locale: the count is read, not parsed.
std::string Grouped(std::uint64_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

// Only a pipe or process that could not be made shows a box; Ran shows nothing here, since
// LaunchEndText words how a run ended.
void ShowRunFailure(const RunOutcome& run, MessageBoxService& messageBox) {
    switch (run.kind) {
        case RunOutcome::Kind::PipeFailed:
            messageBox.Show(kPipeErrorText, MessageIcon::Exclamation);
            break;
        case RunOutcome::Kind::ProcessFailed:
            messageBox.Show(kProcessErrorText, MessageIcon::Exclamation);
            break;
        case RunOutcome::Kind::Ran:
            break;
    }
}

}  // namespace

std::string DiskFullText(std::string_view path) {
    return "Disk full while accessing " + std::string(path) + ".";
}

std::string OptionLikeGameText(std::string_view gameName) {
    return "The game \"" + std::string(gameName) +
           "\" is not launched: the emulator would take a name that begins with \"-\" for an "
           "option.";
}

std::string ScriptRefusedText(std::string_view refusal) {
    return "The game is not launched, because there is no safe place for its launch script: " +
           std::string(refusal) + ".";
}

std::string CharacterNotCarriedText(std::string_view character, std::uint32_t codePoint,
                                    std::string_view text) {
    std::string named = "\"" + std::string(character) + "\"";
    // The code point is added only when it is not 0; %04X pads to four digits, so 0xE9 reads "
    // (U+00E9)", and even an eight-digit value fits the 16-byte buffer.
    if (codePoint != 0) {
        char code[16];
        std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(codePoint));
        named += code;
    }
    return "M.A.M.E. is not launched: the character " + named + " in \"" + std::string(text) +
           "\" cannot be passed to it through the batch file.";
}

std::string EmulatorUnusableText(std::string_view path, const EmulatorProblem& problem) {
    using Reason = EmulatorProblem::Reason;
    const std::string named =
        "M.A.M.E. is not launched: the Mame Path \"" + std::string(path) + "\" ";
    // Every reason builds on the same opening that names the path; Reason::None, or a value the
    // switch does not list, gives an empty text.
    switch (problem.reason) {
        case Reason::NotFullPath:
            return named +
                   "is not a full path. It must begin with a drive, such as C:\\, or "
                   "with \\\\ and a network share.";
        case Reason::Missing:
            return named + "does not exist.";
        case Reason::Folder:
            return named + "is a folder, not the emulator's program file.";
        // Both lengths are grouped, so a 1234-character folder reads "1,234 characters long".
        case Reason::FolderTooLong:
            return named + "lies in a folder whose path is " + Grouped(problem.folderLength) +
                   " characters long, and the command interpreter can start programs only in "
                   "folders of at most " +
                   Grouped(problem.folderLimit) + ".";
        case Reason::FolderOnNetwork:
            return named +
                   "lies in a network folder, and the command interpreter cannot start "
                   "programs there. Map the network folder to a drive letter.";
        case Reason::None:
            break;
    }
    return {};
}

std::string LineTooLongText(std::size_t length, std::size_t limit) {
    return "M.A.M.E. is not launched: the options and paths are too long for the command "
           "interpreter. The command line would be " +
           Grouped(length) + " characters long, and it reads at most " + Grouped(limit) + ".";
}

std::string EntryNameChangedText(std::string_view entryText) {
    return "The file \"" + std::string(entryText) +
           "\" is not launched: its name cannot be passed to the emulator in this code page. "
           "Renaming the file helps.";
}

void ShowLaunchOutcome(const LaunchOutcome& outcome, MessageBoxService& messageBox) {
    using Kind = LaunchOutcome::Kind;
    // Each kind shows at most one box, with the Stop icon only when the script could not be
    // written; Run hands over to ShowRunFailure, which stays silent when the emulator ran.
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
        case Kind::ScriptRefused:
            messageBox.Show(ScriptRefusedText(outcome.refusal), MessageIcon::Exclamation);
            break;
        case Kind::Run:
            ShowRunFailure(outcome.run, messageBox);
            break;
        case Kind::CharacterNotCarried:
            messageBox.Show(
                CharacterNotCarriedText(outcome.uncarried.character, outcome.uncarried.codePoint,
                                        outcome.uncarried.text),
                MessageIcon::Exclamation);
            break;
        case Kind::EmulatorUnusable:
            messageBox.Show(EmulatorUnusableText(outcome.emulatorPath, outcome.emulator),
                            MessageIcon::Exclamation);
            break;
        case Kind::EntryNameChanged:
            messageBox.Show(EntryNameChangedText(outcome.entryText), MessageIcon::Exclamation);
            break;
        case Kind::LineTooLong:
            messageBox.Show(LineTooLongText(outcome.lineLength, outcome.lineLimit),
                            MessageIcon::Exclamation);
            break;
        case Kind::ScriptNotOpened:  // the one failure that stays silent
            break;
    }
}

std::string LaunchEndText(const LaunchOutcome& outcome) {
    // Only a Run whose run tests true gets a text; an end at the user's request is told before the
    // exit is looked at.
    if (outcome.kind != LaunchOutcome::Kind::Run || !outcome.run) {
        return {};
    }
    if (outcome.run.endedByUser) {
        return "M.A.M.E. was ended at the user's request.";
    }
    const ChildExit& exit = outcome.run.exit;
    switch (exit.how) {
        case ChildExit::How::Unknown:
            return {};
        // The signal's name is added only when known: value 9 with "SIGKILL" reads "M.A.M.E. was
        // ended by signal 9 (SIGKILL).".
        case ChildExit::How::Signalled:
            return "M.A.M.E. was ended by signal " + std::to_string(exit.value) +
                   (exit.signal.empty() ? std::string() : " (" + exit.signal + ")") + ".";
        case ChildExit::How::Exited:
            break;
    }
    // Exit code 0 is a good end and gives no text. Other codes add their meaning when the table
    // has one: 9009 reads "...exit code 9009: the command interpreter could not find the
    // emulator.", while 42 reads "...exit code 42.".
    if (exit.value == 0) {
        return {};
    }
    std::string text = "M.A.M.E. ended with exit code " + StatusNumber(exit.value);
    if (const char* meaning = MeaningOf(exit.value)) {
        text += std::string(": ") + meaning;
    }
    return text + ".";
}

std::string NotShownText(std::uint64_t bytes) {
    // Singular wording only for exactly one byte; 0 or 2048 take "bytes ... are", with 2048
    // grouped as "2,048".
    return "The last " + Grouped(bytes) + (bytes == 1 ? " byte" : " bytes") +
           " of M.A.M.E.'s output " + (bytes == 1 ? "is" : "are") +
           " not shown: the pane can hold no more.";
}

void AppendLaunchEnd(const LaunchOutcome& outcome, OutputPane& pane) {
    const std::string_view lineBreak = pane.LineBreak();
    std::string lines;
    // Up to two lines, the not-shown note first, each ended with the pane's own line break; the
    // note is made only for a Run outcome with bytes left out.
    for (const std::string& text :
         {outcome.kind == LaunchOutcome::Kind::Run && outcome.run.bytesNotShown > 0
              ? NotShownText(outcome.run.bytesNotShown)
              : std::string(),
          LaunchEndText(outcome)}) {
        if (!text.empty()) {
            lines += text;
            lines += lineBreak;
        }
    }
    // Every kind but Run gives two empty texts and returns here, so below the outcome is always a
    // Run.
    if (lines.empty()) {
        return;
    }
    // When the emulator's output stopped mid-line, a line break goes first so the report starts on
    // a line of its own.
    pane.Append(outcome.run.outputEndsLine ? lines : std::string(lineBreak) + lines);
}

}  // namespace velmora
