// The handler does the one thing that is safe in a signal handler: it stores a number.
#include "platform/posix/termination_signals.h"

#include <csignal>

namespace velmora {
namespace {

volatile std::sig_atomic_t g_arrived = 0;

extern "C" void NoteSignal(int number) {
    g_arrived = number;
}

}  // namespace

TerminationSignals::TerminationSignals() : m_saved{{SIGTERM, false, {}}, {SIGHUP, false, {}}} {
    g_arrived = 0;
    for (Saved& saved : m_saved) {
        if (::sigaction(saved.number, nullptr, &saved.old) != 0 ||
            saved.old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction note {};
        note.sa_handler = NoteSignal;
        sigemptyset(&note.sa_mask);
        saved.caught = ::sigaction(saved.number, &note, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (const Saved& saved : m_saved) {
        if (saved.caught) {
            ::sigaction(saved.number, &saved.old, nullptr);
        }
    }
}

int TerminationSignals::Arrived() const {
    return g_arrived;
}

}  // namespace velmora
