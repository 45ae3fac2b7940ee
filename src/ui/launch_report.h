// What the user is told about a launch that did not run, in the window's own words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "launch/launch_outcome.h"
#include "launch/output_pane.h"
#include "ui/message_box.h"

namespace velmora {

inline constexpr char kPipeErrorText[] = "Unable to open Pipe to M.A.M.E.";
inline constexpr char kProcessErrorText[] = "Unable to create M.A.M.E. process";

// "Disk full while accessing %1." with %1 replaced by path.
std::string DiskFullText(std::string_view path);

// Why a game whose name starts with '-' is not launched.
std::string OptionLikeGameText(std::string_view gameName);

// Why a launch found no safe place for its script; refusal names the place and the reason.
std::string ScriptRefusedText(std::string_view refusal);

// Why nothing is launched when the script's interpreter would read character, which text
// holds, as another one; codePoint is its Unicode code point, 0 when unknown.
std::string CharacterNotCarriedText(std::string_view character, std::uint32_t codePoint,
                                    std::string_view text);

// Why the emulator at path is not started: it is not a full path, does not exist, is a folder,
// or lies in a folder the interpreter cannot work in.
std::string EmulatorUnusableText(std::string_view path, const EmulatorProblem& problem);

// Why a line longer than the interpreter reads whole is not written.
std::string LineTooLongText(std::size_t length, std::size_t limit);

// Why a ROM entry the list shows under a changed name is not launched.
std::string EntryNameChangedText(std::string_view entryText);

// Shows the message box that outcome calls for, if any.
void ShowLaunchOutcome(const LaunchOutcome& outcome, MessageBoxService& messageBox);

// The line that tells how a launch ended, when it did not end well of its own accord: for
// example "M.A.M.E. ended with exit code 2: required files are missing."; empty otherwise.
std::string LaunchEndText(const LaunchOutcome& outcome);

// Says how much of the emulator's output, at its end, the pane could not hold.
std::string NotShownText(std::uint64_t bytes);

// A line in the pane where memory ran out before the pane's capacity was reached.
inline constexpr char kNoMemoryForOutputText[] =
    "M.A.M.E.'s output from here on is not shown: there is no memory left for it.";

// Appends, each as a line of its own, NotShownText when output was left out and
// LaunchEndText, if any.
void AppendLaunchEnd(const LaunchOutcome& outcome, OutputPane& pane);

// Asked when the user closes the main window while the emulator runs.
inline constexpr char kEndEmulatorQuestion[] = "M.A.M.E. is still running. Do you want to end it?";

}  // namespace velmora
