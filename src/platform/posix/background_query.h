// A question put to the emulator in the background: the program run without a shell, at the
// lowest priority, in a process group of its own that is ended with the query, whatever ends it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/unique_handle.h"

namespace velmora {

class BackgroundQuery {
public:
    struct Request {
        std::string program;  // a path; no search, no shell
        std::vector<std::string> arguments;
        std::string directory;  // where it runs
        // Standard output in parts as it comes, through a pipe; otherwise kept whole in a file
        // in memory, which a program that writes a line at a time fills much faster.
        bool streamed = false;
    };
    using OutputSink = std::function<void(std::string_view part)>;

    // Nothing when the program cannot be started.
    static std::unique_ptr<BackgroundQuery> Start(const Request& request, OutputSink sink = {});

    BackgroundQuery(const BackgroundQuery&) = delete;
    BackgroundQuery& operator=(const BackgroundQuery&) = delete;
    // Ends the whole group if it still runs.
    ~BackgroundQuery();

    // The descriptors to watch: Service() is due whenever one is readable.
    std::vector<int> Watched() const;
    // Whether the end is only seen by asking now and then (no process descriptor here).
    bool NeedsPolling() const { return !m_pidFd; }
    // Reads what has come and notices the end; true once the query has ended.
    bool Service();
    // Services until the query ends or the deadline passes, when it is ended; true if it ended
    // by itself.
    bool WaitForEnd(std::chrono::steady_clock::time_point deadline);

    // Ends the whole group now: the program and everything it started.
    void End();
    bool Ended() const { return m_ended; }
    // Once ended: the program's exit status; -1 when a signal ended it.
    int ExitStatus() const { return m_exitStatus; }
    // Once ended: standard output when it was kept whole, and the end of standard error.
    std::string TakeOutput();
    std::string TakeErrors();
    pid_t Group() const { return m_pid; }

private:
    BackgroundQuery() = default;
    // Reads what waits on the pipes; one that has reached its end is closed.
    void ReadPipes();
    // The program has ended: what it left in its group goes too.
    void Finish(int status);

    pid_t m_pid = -1;
    UniqueFd m_pidFd;
    UniqueFd m_output;  // the pipe's end to read, or the file in memory
    bool m_streamed = false;
    UniqueFd m_errors;
    OutputSink m_sink;
    std::string m_errorsEnd;  // the end of standard error, as far as it has come
    bool m_ended = false;
    int m_exitStatus = -1;
};

}  // namespace velmora
