// The capture loop: read what waits, wait without spinning when nothing does.
#include "launch/emulator_runner.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "launch/output_normaliser.h"

namespace velmora {
namespace {

// One pipe buffer per read: smaller reads keep waking the writer for a few bytes each.
constexpr std::size_t kReadSize = 64 * 1024;
// The most the pane is given at once.
constexpr std::size_t kChunkSize = 8191;
// After the child has ended, grandchildren may keep writing; take no more than any pipe holds.
constexpr std::size_t kDrainLimit = 1 << 20;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

RunOutcome CEmulatorRunner::RunAndCapture(OutputPane& pane, std::string workingDirectory,
                                          std::string commandLine) {
    pane.SetText("");
    std::unique_ptr<ChildProcess> child = m_processes.NewChild();
    if (!child->CreatePipe()) {
        return {RunOutcome::Kind::PipeFailed, {}};
    }

    // Pairs LaunchStarted with LaunchEnded however the run ends. It comes before the child
    // starts, so whatever the host must catch during a launch (a termination signal, say) is
    // caught from the child's first moment on.
    struct Launch {
        explicit Launch(RunnerHost& host) : host(host) { host.LaunchStarted(); }
        ~Launch() { host.LaunchEnded(); }
        RunnerHost& host;
    } launch(m_host);
    if (!child->Start(commandLine, workingDirectory)) {
        return {RunOutcome::Kind::ProcessFailed, {}};
    }

    OutputNormaliser normaliser(pane.LineBreak());
    std::vector<char> buffer(kReadSize);
    std::vector<char> text(normaliser.MaxOutput(kChunkSize));
    bool ended = false;
    bool endAsked = false;
    bool endedByUser = false;
    bool endsLine = true;
    std::size_t drained = 0;
    const auto keepAlive = [&] {
        m_host.KeepAlive();
        if (!endAsked && !ended && m_host.EndRequested()) {
            endAsked = true;
            endedByUser = child->Terminate();
        }
    };
    for (;;) {
        const std::size_t count = child->Read(buffer.data(), buffer.size());
        if (count > 0) {
            for (std::size_t done = 0; done < count; done += kChunkSize) {
                const std::string_view piece(buffer.data() + done,
                                             std::min(kChunkSize, count - done));
                const std::size_t length = normaliser.Normalise(piece, text.data());
                const std::string_view normalised(text.data(), length);
                AppendToPane(pane, normalised);
                if (length > 0) {
                    endsLine = EndsWith(normalised, pane.LineBreak());
                }
            }
            keepAlive();
            if (ended && (drained += count) >= kDrainLimit) {
                break;
            }
            continue;
        }
        if (ended) {
            break;
        }
        switch (child->WaitForDataOrEnd(m_host.IdleWait())) {
            case ChildProcess::WaitResult::DataWaiting:
                break;
            case ChildProcess::WaitResult::Ended:
                ended = true;  // one more pass takes what is still in the pipe
                break;
            case ChildProcess::WaitResult::TimedOut:
                keepAlive();
                break;
        }
    }
    return {RunOutcome::Kind::Ran, child->Exit(), endedByUser, endsLine};
}

}  // namespace velmora
