// The process groups of the background queries that run now, ended whenever the program ends.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace velmora {

// While a group is held here, the program's end ends it too: SIGTERM, SIGHUP or SIGINT with
// their default handling (the groups are killed first, then the program ends by the same
// signal), and a return from main or exit(). A group started by a query that has not
// reached here yet is safe as long as the caller blocks those signals meanwhile.
class QueryGroups {
public:
    // Takes over the signals that end the program, where they are left to their default
    // handling now; also done by the first Hold. Call it before anything else handles them
    // for a while (a launch does), so that it finds their default handling.
    static void EndWithTheProgram();
    // False when no more groups can be held; the caller then ends the group itself.
    static bool Hold(pid_t group);
    static void Release(pid_t group);
    // Kills every group held; safe inside a signal handler.
    static void KillAll();
    // The signals that end the program and so every group, for blocking around a start.
    static void BlockEndingSignals(sigset_t* previous);
    static void RestoreSignals(const sigset_t& previous);
};

}  // namespace velmora
