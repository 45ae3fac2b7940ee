// Deriving the game name and the emulator's directory and base name.
#include "launch/launch_request.h"

#include "text/cut.h"

namespace velmora {

LaunchRequest MakeLaunchRequest(std::string_view entryText, std::string_view mamePath,
                                char pathSeparator, const CodePage& codePage) {
    LaunchRequest request;
    request.gameName = KeepBeforeLast(entryText, '.', codePage);
    request.emulatorDirectory = KeepBeforeLast(mamePath, pathSeparator, codePage);
    request.emulatorFileName = DropThroughLast(mamePath, pathSeparator, codePage);
    request.emulatorBaseName = KeepBeforeLast(request.emulatorFileName, '.', codePage);
    return request;
}

}  // namespace velmora
