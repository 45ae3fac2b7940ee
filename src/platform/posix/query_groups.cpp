// The groups live in a fixed table of lock-free atomics, which a signal handler may read.
#include "platform/posix/query_groups.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace velmora {
namespace {

// A few queries at most run at once; one per question, and questions are ended when they
// change.
constexpr int kMostGroups = 16;
std::atomic<pid_t> g_groups[kMostGroups];
static_assert(std::atomic<pid_t>::is_always_lock_free, "read in a signal handler");

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
bool g_handled = false;

extern "C" void EndGroupsAndProgram(int number) {
    QueryGroups::KillAll();
    // The program ends as it would have without the handler.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

extern "C" void EndGroupsAtExit() {
    QueryGroups::KillAll();
}

}  // namespace

// Takes over the signals left to their default handling, which would end the program and
// leave the groups behind. Ignored ones (nohup) and ones handled by others stay as they are.
void QueryGroups::EndWithTheProgram() {
    if (g_handled) {
        return;
    }
    g_handled = true;
    std::atexit(EndGroupsAtExit);
    for (int number : kEndingSignals) {
        struct sigaction old {};
        if (::sigaction(number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
            (old.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction end {};
        end.sa_handler = EndGroupsAndProgram;
        sigemptyset(&end.sa_mask);
        ::sigaction(number, &end, nullptr);
    }
}

bool QueryGroups::Hold(pid_t group) {
    EndWithTheProgram();
    for (std::atomic<pid_t>& slot : g_groups) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, group)) {
            return true;
        }
    }
    return false;
}

void QueryGroups::Release(pid_t group) {
    for (std::atomic<pid_t>& slot : g_groups) {
        pid_t held = group;
        if (slot.compare_exchange_strong(held, 0)) {
            return;
        }
    }
}

void QueryGroups::KillAll() {
    for (std::atomic<pid_t>& slot : g_groups) {
        const pid_t group = slot.load();
        if (group > 0) {
            ::kill(-group, SIGKILL);
        }
    }
}

void QueryGroups::BlockEndingSignals(sigset_t* previous) {
    sigset_t ending;
    sigemptyset(&ending);
    for (int number : kEndingSignals) {
        sigaddset(&ending, number);
    }
    ::pthread_sigmask(SIG_BLOCK, &ending, previous);
}

void QueryGroups::RestoreSignals(const sigset_t& previous) {
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace velmora
