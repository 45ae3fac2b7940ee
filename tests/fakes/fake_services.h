// Fakes of the launch seams: message box, host, script file and a scripted child process.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "launch/child_process.h"
#include "launch/runner_host.h"
#include "launch/script_file.h"
#include "ui/message_box.h"
#include "ui/user_guide.h"

namespace velmora::testing {

// Each Show appends the text with its icon, so a test can check every message, in order, together
// with the icon it was shown with.
class FakeMessageBox : public MessageBoxService {
public:
    void Show(std::string_view text, MessageIcon icon) override {
        shown.emplace_back(std::string(text), icon);
    }
    std::vector<std::pair<std::string, MessageIcon>> shown;
};

class FakeUserGuide : public UserGuide {
public:
    std::string Location() const override { return "/usr/share/velmora/guide/index.html"; }
    // Location is a fixed path; Open counts its calls and returns whatever `opening` the test has
    // set, Opened unless changed.
    Opening Open() override {
        ++opened;
        return opening;
    }
    Opening opening = Opening::Opened;
    int opened = 0;
};

class FakeRunnerHost : public RunnerHost {
public:
    void LaunchStarted() override { ++started; }
    // The end is requested at the KeepAlive whose count equals endAfterKeepAlives and stays
    // requested after it; for example 3 sets it on the third call. With the default -1 it is never
    // requested, as the count starts at 0 and only rises.
    void KeepAlive() override {
        ++keepAliveCalls;
        if (keepAliveCalls == endAfterKeepAlives) {
            endRequested = true;
        }
    }
    void LaunchEnded() override { ++ended; }
    bool EndRequested() const override { return endRequested; }
    int started = 0;
    int keepAliveCalls = 0;
    int ended = 0;
    int endAfterKeepAlives = -1;  // the user asks to end the child at this KeepAlive
    bool endRequested = false;
};

class FakeScriptFile : public ScriptFile {
public:
    std::string TemporaryDirectory() override { return temporaryDirectory; }
    Result Write(const std::string& path, std::string_view content) override {
        // rfind at position 0 is a prefix test: a path inside freshDirectory gets freshResult, any
        // other path gets result, and with no fresh directory set every path gets result.
        const bool fresh = !freshDirectory.empty() && path.rfind(freshDirectory, 0) == 0;
        const Result answer = fresh ? freshResult : result;
        // Only a write answered with Written keeps its content in files, but writes counts refused
        // ones too.
        if (answer == Result::Written) {
            files[path] = std::string(content);
        }
        ++writes;
        return answer;
    }
    std::string RefusalReason() const override { return refusal; }
    std::string FreshDirectory() override { return freshDirectory; }
    void LaunchEnded() override { ++launchesEnded; }

    std::string temporaryDirectory = "C:\\TEMP\\";
    Result result = Result::Written;
    std::string freshDirectory;  // none unless a test sets one
    Result freshResult = Result::Written;
    std::string refusal;
    std::map<std::string, std::string> files;
    int writes = 0;
    int launchesEnded = 0;
};

// What a scripted child does: the chunks that become readable, one after another, and the
// point at which it ends.
struct ChildScript {
    bool pipeFails = false;
    bool startFails = false;
    std::deque<std::string> pending;  // each entry becomes readable after one wait
    // Once pending is empty, this many waits time out before the child is reported as ended.
    std::size_t silentWaitsBeforeEnd = 0;
    std::string dataAfterEnd;  // already in the pipe when the child has ended
    ChildExit exit = ChildExit::Status(0);
    int terminations = 0;                // how often Terminate was called
    bool endsBeforeTermination = false;  // has ended by itself when Terminate comes
};

class FakeChildProcess : public ChildProcess {
public:
    // The child only refers to the script, which the factory owns; chunks it consumes are gone for
    // any later child made from the same script.
    explicit FakeChildProcess(ChildScript& script) : m_script(script) {}
    ~FakeChildProcess() override { ++destroyed; }

    bool CreatePipe() override { return !m_script.pipeFails; }
    bool Start(const std::string& commandLine, const std::string& workingDirectory) override {
        startedCommandLine = commandLine;
        startedDirectory = workingDirectory;
        return !m_script.startFails;
    }
    // Hands out at most size bytes of what earlier waits made readable and drops them; with
    // nothing readable it returns 0, and each count is logged in reads.
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, m_readable.size());
        std::copy_n(m_readable.begin(), count, buffer);
        m_readable.erase(0, count);
        reads.push_back(count);
        return count;
    }
    // Each wait takes the next step in order: a pending chunk gives DataWaiting, then each silent
    // wait gives TimedOut, then dataAfterEnd is moved in and Ended is given. For pending {"a","b"}
    // and one silent wait: DataWaiting, DataWaiting, TimedOut, Ended. Later waits keep giving
    // Ended with nothing new, as the exchange emptied dataAfterEnd.
    WaitResult WaitForDataOrEnd(std::chrono::milliseconds) override {
        ++waits;
        if (!m_script.pending.empty()) {
            m_readable += m_script.pending.front();
            m_script.pending.pop_front();
            return WaitResult::DataWaiting;
        }
        if (m_script.silentWaitsBeforeEnd > 0) {
            --m_script.silentWaitsBeforeEnd;
            return WaitResult::TimedOut;
        }
        m_readable += std::exchange(m_script.dataAfterEnd, std::string());
        return WaitResult::Ended;
    }
    ChildExit Exit() const override { return m_script.exit; }
    // Counted on the shared script; a child that ends by itself refuses, otherwise the remaining
    // chunks and silent waits are dropped so the next wait gives Ended, still with dataAfterEnd.
    bool Terminate() override {
        ++m_script.terminations;
        if (m_script.endsBeforeTermination) {
            return false;
        }
        m_script.pending.clear();
        m_script.silentWaitsBeforeEnd = 0;
        return true;
    }

    // These are shared by every FakeChildProcess and nothing here resets them, so they carry over
    // from one test to the next.
    static inline int destroyed = 0;
    static inline std::string startedCommandLine;
    static inline std::string startedDirectory;
    std::vector<std::size_t> reads;
    int waits = 0;

private:
    ChildScript& m_script;
    std::string m_readable;
};

class FakeProcessFactory : public ProcessFactory {
public:
    // Every child is built on the one factory-owned script, so a test sets script before the
    // launch that creates the child.
    std::unique_ptr<ChildProcess> NewChild() override {
        ++created;
        return std::make_unique<FakeChildProcess>(script);
    }
    ChildScript script;
    int created = 0;
};

}  // namespace velmora::testing
