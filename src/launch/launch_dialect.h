// How one platform's command interpreter is asked to start the emulator.
#pragma once

#include <string>
#include <string_view>

#include "launch/emulator_files.h"
#include "launch/launch_request.h"
#include "settings/path_settings.h"

namespace velmora {

class LaunchDialect {
public:
    virtual ~LaunchDialect() = default;
    virtual char PathSeparator() const = 0;
    virtual std::string_view ScriptName() const = 0;
    // The script's whole content: one line with its line end.
    virtual std::string ScriptText(const LaunchRequest& request,
                                   const PathSettings& settings) const = 0;
    // The command line that runs the script at scriptPath.
    virtual std::string ChildCommandLine(const std::string& scriptPath) const = 0;
    // True when the line must name the emulator by its file name, because the interpreter
    // could run another program for its base name alone; files answers for its folder.
    virtual bool NeedsEmulatorFileName(const LaunchRequest&, const EmulatorFiles&) const {
        return false;
    }
    // The longest script line, in characters, that the interpreter reads as one; 0 for any.
    virtual std::size_t LineLimit() const { return 0; }
};

}  // namespace velmora
