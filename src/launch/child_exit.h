// How a child process ended.
#pragma once

#include <string>

namespace velmora {

struct ChildExit {
    enum class How {
        Exited,     // value is the exit status
        Signalled,  // value is the number of the signal that ended it, signal its name
        Unknown,    // the system could not say
    };
    How how = How::Unknown;
    int value = 0;
    std::string signal;  // "SIGSEGV", where the system names its signals

    static ChildExit Status(int status) { return {How::Exited, status, {}}; }
    static ChildExit Signal(int number, std::string name) {
        return {How::Signalled, number, std::move(name)};
    }
    // Ended of its own accord with status 0, or nobody can tell otherwise.
    bool Succeeded() const { return how == How::Unknown || (how == How::Exited && value == 0); }
};

}  // namespace velmora
