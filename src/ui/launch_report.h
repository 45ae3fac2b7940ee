// What the user is told about a launch that did not run, in the window's own words.
#pragma once

#include <string>
#include <string_view>

#include "launch/launch_outcome.h"
#include "ui/message_box.h"

namespace velmora {

inline constexpr char kPipeErrorText[] = "Unable to open Pipe to M.A.M.E.";
inline constexpr char kProcessErrorText[] = "Unable to create M.A.M.E. process";

// "Disk full while accessing %1." with %1 replaced by path.
std::string DiskFullText(std::string_view path);

// Why a game whose name starts with '-' is not launched.
std::string OptionLikeGameText(std::string_view gameName);

// Shows the message box that outcome calls for, if any.
void ShowLaunchOutcome(const LaunchOutcome& outcome, MessageBoxService& messageBox);

}  // namespace velmora
