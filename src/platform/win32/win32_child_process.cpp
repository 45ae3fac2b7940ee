// A uniquely named pipe read with overlapped I/O, and CreateProcessA.
#include "platform/win32/win32_child_process.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace velmora::win32 {
namespace {

// One pipe buffer, read whole: smaller reads wake the writer for a few bytes each. A large one
// lets the child keep writing while the pane is busy painting instead of waiting for a read.
constexpr DWORD kPipeBufferSize = 1024 * 1024;

// A name no other pipe of this or any other process has.
std::string UniquePipeName() {
    static std::atomic<unsigned> serial{0};
    return "\\\\.\\pipe\\velmora-output-" + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(serial++) + "-" + std::to_string(::GetTickCount64());
}

DWORD Milliseconds(std::chrono::milliseconds timeout) {
    // INFINITE is 0xFFFFFFFF; anything below it is a time-out.
    return static_cast<DWORD>(std::clamp<long long>(timeout.count(), 0, 0x7FFFFFFF));
}

}  // namespace

Win32ChildProcess::Win32ChildProcess()
    : m_readDone(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_chunk(kPipeBufferSize) {}

Win32ChildProcess::~Win32ChildProcess() {
    if (m_reading) {
        DWORD ignored = 0;
        ::CancelIoEx(m_read.Get(), &m_overlapped);
        ::GetOverlappedResult(m_read.Get(), &m_overlapped, &ignored, TRUE);
    }
}

bool Win32ChildProcess::CreatePipe() {
    if (!m_readDone.Valid()) {
        return false;
    }
    // Only the write end goes to the child; a grandchild that outlives it then holds only that.
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.bInheritHandle = TRUE;
    // A name already taken by someone else is refused rather than shared; try another.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = UniquePipeName();
        UniqueHandle read(::CreateNamedPipeA(
            name.c_str(),
            PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
            kPipeBufferSize, 0, nullptr));
        if (!read.Valid()) {
            if (::GetLastError() == ERROR_ACCESS_DENIED || ::GetLastError() == ERROR_PIPE_BUSY) {
                continue;
            }
            return false;
        }
        // The child writes as it would to an anonymous pipe: without overlapped I/O.
        UniqueHandle write(::CreateFileA(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0,
                                         &inheritable, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                         nullptr));
        if (!write.Valid()) {
            return false;
        }
        m_read = std::move(read);
        m_write = std::move(write);
        return true;
    }
    return false;
}

bool Win32ChildProcess::Start(const std::string& commandLine, const std::string& workingDirectory) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nullptr;
    startup.hStdOutput = m_write.Get();
    startup.hStdError = m_write.Get();
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line.
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    // Suspended until it is in the job, so that nothing it starts escapes the job.
    if (!::CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                          nullptr, workingDirectory.c_str(), &startup, &process)) {
        m_read.Close();
        m_write.Close();
        return false;
    }
    UniqueHandle thread(process.hThread);
    m_process = UniqueHandle(process.hProcess);
    // Without a job (a system that refuses one inside another), only the child can be ended.
    m_job = UniqueHandle(::CreateJobObjectA(nullptr, nullptr));
    if (m_job.Valid() && !::AssignProcessToJobObject(m_job.Get(), m_process.Get())) {
        m_job.Close();
    }
    ::ResumeThread(thread.Get());
    // Once the child and whatever it started have closed theirs, the pipe reports its end.
    m_write.Close();
    return true;
}

void Win32ChildProcess::Collect() {
    if (HasData() || m_pipeEnded) {
        return;
    }
    DWORD count = 0;
    if (!m_reading) {
        m_overlapped = OVERLAPPED{};
        m_overlapped.hEvent = m_readDone.Get();
        ::ResetEvent(m_readDone.Get());
        if (::ReadFile(m_read.Get(), m_chunk.data(), static_cast<DWORD>(m_chunk.size()), nullptr,
                       &m_overlapped)) {
            ::GetOverlappedResult(m_read.Get(), &m_overlapped, &count, FALSE);
            m_start = 0;
            m_end = count;
            return;
        }
        if (::GetLastError() != ERROR_IO_PENDING) {
            m_pipeEnded = true;
            return;
        }
        m_reading = true;
    }
    if (::GetOverlappedResult(m_read.Get(), &m_overlapped, &count, FALSE)) {
        m_reading = false;
        m_start = 0;
        m_end = count;
    } else if (::GetLastError() != ERROR_IO_INCOMPLETE) {
        m_reading = false;
        m_pipeEnded = true;
    }
}

std::size_t Win32ChildProcess::Read(char* buffer, std::size_t size) {
    Collect();
    const std::size_t count = std::min(size, m_end - m_start);
    std::memcpy(buffer, m_chunk.data() + m_start, count);
    m_start += count;
    return count;
}

ChildProcess::WaitResult Win32ChildProcess::WaitForDataOrEnd(std::chrono::milliseconds timeout) {
    Collect();
    if (HasData()) {
        return WaitResult::DataWaiting;
    }
    HANDLE handles[2];
    DWORD count = 0;
    if (m_reading) {
        handles[count++] = m_readDone.Get();
    }
    const DWORD processIndex = count;
    handles[count++] = m_process.Get();
    // Messages already in the queue wake the wait too, not only new ones.
    const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, handles, Milliseconds(timeout),
                                                      QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED) {
        // Without the wait's wake-ups, at least do not spin.
        if (::WaitForSingleObject(m_process.Get(), std::min<DWORD>(Milliseconds(timeout), 10)) !=
            WAIT_OBJECT_0) {
            return WaitResult::TimedOut;
        }
    } else if (woken != WAIT_OBJECT_0 + processIndex) {
        return woken == WAIT_OBJECT_0 ? WaitResult::DataWaiting : WaitResult::TimedOut;
    }
    // The child has ended: what it wrote before is read first.
    Collect();
    return HasData() ? WaitResult::DataWaiting : WaitResult::Ended;
}

ChildExit Win32ChildProcess::Exit() const {
    DWORD code = 0;
    if (!m_process.Valid() || !::GetExitCodeProcess(m_process.Get(), &code) ||
        code == STILL_ACTIVE) {
        return {};
    }
    return ChildExit::Status(static_cast<int>(code));
}

bool Win32ChildProcess::Terminate() {
    if (!m_process.Valid() || ::WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0) {
        return false;
    }
    if (m_job.Valid()) {
        ::TerminateJobObject(m_job.Get(), 1);
    } else {
        ::TerminateProcess(m_process.Get(), 1);
    }
    return true;
}

std::unique_ptr<ChildProcess> Win32ProcessFactory::NewChild() {
    return std::make_unique<Win32ChildProcess>();
}

}  // namespace velmora::win32
