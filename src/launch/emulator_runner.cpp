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
// What a full pane still takes: the lines that tell how the launch ended.
constexpr std::uint64_t kClosingRoom = 1024;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Hands the child's output to the pane with the pane's line breaks, as long as the pane has
// room; from then on it only counts what it is given.
class PaneFeed {
public:
    explicit PaneFeed(OutputPane& pane)
        : m_pane(pane),
          m_normaliser(pane.LineBreak()),
          m_text(m_normaliser.MaxOutput(kChunkSize)),
          m_room(pane.Capacity() > kClosingRoom ? pane.Capacity() - kClosingRoom : 0) {}

    void Take(std::string_view output) {
        for (std::size_t done = 0; done < output.size(); done += kChunkSize) {
            const std::string_view piece = output.substr(done, kChunkSize);
            if (m_notShown == 0) {
                const std::size_t length = m_normaliser.Normalise(piece, m_text.data());
                const std::string_view normalised(m_text.data(), length);
                if (m_held + length <= m_room) {
                    m_pane.Append(normalised);
                    m_held += length;
                    if (length > 0) {
                        m_endsLine = EndsWith(normalised, m_pane.LineBreak());
                    }
                    continue;
                }
            }
            m_notShown += piece.size();
        }
    }
    bool EndsLine() const { return m_endsLine; }
    std::uint64_t NotShown() const { return m_notShown; }

private:
    OutputPane& m_pane;
    OutputNormaliser m_normaliser;
    std::vector<char> m_text;
    const std::uint64_t m_room;
    std::uint64_t m_held = 0;
    std::uint64_t m_notShown = 0;
    bool m_endsLine = true;
};

}  // namespace

RunOutcome CEmulatorRunner::RunAndCapture(OutputPane& pane, std::string workingDirectory,
                                          std::string commandLine) {
    pane.Clear();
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

    PaneFeed feed(pane);
    std::vector<char> buffer(kReadSize);
    bool ended = false;
    bool endAsked = false;
    bool endedByUser = false;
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
            // A pane that is full leaves the rest out, but it is still read: the child would
            // otherwise wait for the pipe.
            feed.Take(std::string_view(buffer.data(), count));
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
    return {RunOutcome::Kind::Ran, child->Exit(), endedByUser, feed.EndsLine(), feed.NotShown()};
}

}  // namespace velmora
