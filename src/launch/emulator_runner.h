// Runs one command line as a hidden child and streams its output into the output pane.
#pragma once

#include <string>

#include "launch/child_exit.h"
#include "launch/child_process.h"
#include "launch/output_pane.h"
#include "launch/runner_host.h"

namespace velmora {

// What became of one run. True when the child was started and has ended.
struct RunOutcome {
    enum class Kind { PipeFailed, ProcessFailed, Ran };
    Kind kind = Kind::Ran;
    ChildExit exit;              // when it ran
    bool endedByUser = false;    // the user asked to end it while it ran
    bool outputEndsLine = true;  // the pane is empty or its text ends with a line break

    explicit operator bool() const { return kind == Kind::Ran; }
};

class CEmulatorRunner {
public:
    CEmulatorRunner(ProcessFactory& processes, RunnerHost& host)
        : m_processes(processes), m_host(host) {}
    virtual ~CEmulatorRunner() = default;

    // Clears the pane, then runs commandLine in workingDirectory until it has ended, all its
    // output appended to the pane; or says why it could not be started.
    RunOutcome RunAndCapture(OutputPane& pane, std::string workingDirectory,
                             std::string commandLine);

private:
    ProcessFactory& m_processes;
    RunnerHost& m_host;
};

}  // namespace velmora
