// What the runner asks of the window while a child runs.
#pragma once

#include <chrono>

namespace velmora {

class RunnerHost {
public:
    virtual ~RunnerHost() = default;
    // A child is about to start: until LaunchEnded the windows take no input.
    virtual void LaunchStarted() {}
    // Called often while a child runs: paint and show output.
    virtual void KeepAlive() = 0;
    // The longest the runner may wait for the child between two KeepAlive calls. A host whose
    // child wakes the wait for the window's own events may allow much longer.
    virtual std::chrono::milliseconds IdleWait() const { return std::chrono::milliseconds(50); }
    // True once the user has asked, during the launch, to end the running child.
    virtual bool EndRequested() const { return false; }
    // The child has ended and all its output is in the pane.
    virtual void LaunchEnded() {}
};

}  // namespace velmora
