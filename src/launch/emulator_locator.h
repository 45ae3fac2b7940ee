// Where the emulator is found and where it starts, for a shell that looks programs up itself.
#pragma once

#include <string>

namespace velmora {

struct EmulatorLocation {
    std::string path;       // what the script runs
    std::string directory;  // where it runs
};

class EmulatorLocator {
public:
    virtual ~EmulatorLocator() = default;
    virtual EmulatorLocation Locate(const std::string& mamePath) = 0;
};

}  // namespace velmora
