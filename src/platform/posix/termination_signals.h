// SIGTERM and SIGHUP while a launch runs: noted, so that the launch can be ended first.
#pragma once

#include <signal.h>

namespace velmora {

// While it lives, the two signals only set a mark, unless the program was started with them
// ignored (as nohup does). The process keeps one at a time.
class TerminationSignals {
public:
    TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    // Puts the handling from before back; a signal that arrived is not raised here.
    ~TerminationSignals();

    // The signal that arrived, or 0.
    int Arrived() const;

private:
    struct Saved {
        int number;
        bool caught;
        struct sigaction old;
    };
    Saved m_saved[2];
};

}  // namespace velmora
