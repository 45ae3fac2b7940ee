// Runs one command line as a hidden child and streams its output into the output pane.
#pragma once

#include <string>

#include "launch/child_process.h"
#include "launch/output_pane.h"
#include "launch/run_outcome.h"
#include "launch/runner_host.h"

namespace velmora {

class CEmulatorRunner {
public:
    CEmulatorRunner(ProcessFactory& processes, RunnerHost& host)
        : m_processes(processes), m_host(host) {}

    // Clears the pane, then runs commandLine in workingDirectory until it has ended, all its
    // output appended to the pane; or says why it could not be started.
    RunOutcome RunAndCapture(OutputPane& pane, std::string workingDirectory,
                             std::string commandLine);

private:
    ProcessFactory& m_processes;
    RunnerHost& m_host;
};

}  // namespace velmora
