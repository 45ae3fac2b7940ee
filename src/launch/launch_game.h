// The double-click on a ROM entry: check, derive, write the script, run it.
#pragma once

#include <string_view>

#include "launch/child_process.h"
#include "launch/emulator_files.h"
#include "launch/emulator_locator.h"
#include "launch/launch_dialect.h"
#include "launch/launch_outcome.h"
#include "launch/output_pane.h"
#include "launch/runner_host.h"
#include "launch/script_encoding.h"
#include "launch/script_file.h"
#include "settings/path_settings.h"
#include "text/code_page.h"

namespace velmora {

struct LaunchServices {
    const LaunchDialect& dialect;
    const CodePage& codePage;
    ScriptFile& scriptFile;
    ProcessFactory& processes;
    RunnerHost& host;
    // Null: the emulator's path and directory are cut from MamePath as they stand.
    EmulatorLocator* locator = nullptr;
    // How the script's text is put into its interpreter's code page.
    const ScriptEncoding& encoding = PassThrough();
    // Null: the emulator is not looked for before the script runs; the interpreter finds it.
    const EmulatorFiles* files = nullptr;
};

// Whether the ROM list shows the entry's file under its own name.
enum class EntryName { AsOnDisk, Changed };

// Launches the game named by entryText (empty when no entry is selected) and returns once the
// child has ended, or says why nothing was launched.
LaunchOutcome LaunchGame(std::string_view entryText, const PathSettings& settings, OutputPane& pane,
                         const LaunchServices& services, EntryName entryName = EntryName::AsOnDisk);

}  // namespace velmora
