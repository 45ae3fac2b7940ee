// A hidden child process whose standard output and error share one pipe, read without polling.
#pragma once

#include <vector>

#include "launch/child_process.h"
#include "platform/win32/win32_handles.h"

namespace velmora::win32 {

// The runner's end of the pipe is read with one overlapped read kept waiting, so the wait
// sleeps until the child writes, the child ends, or a window message of the calling thread
// arrives; the host's KeepAlive must take those messages.
class Win32ChildProcess final : public ChildProcess {
public:
    Win32ChildProcess();
    // Cancels a read still waiting before its buffer goes.
    ~Win32ChildProcess() override;
    Win32ChildProcess(const Win32ChildProcess&) = delete;
    Win32ChildProcess& operator=(const Win32ChildProcess&) = delete;

    bool CreatePipe() override;
    bool Start(const std::string& commandLine, const std::string& workingDirectory) override;
    std::size_t Read(char* buffer, std::size_t size) override;
    WaitResult WaitForDataOrEnd(std::chrono::milliseconds timeout) override;
    ChildExit Exit() const override;
    bool Terminate() override;

private:
    // Takes the result of the waiting read, or starts one; data it brings is then buffered.
    void Collect();
    bool HasData() const { return m_start < m_end; }

    UniqueHandle m_read;
    UniqueHandle m_write;
    UniqueHandle m_process;
    UniqueHandle m_job;       // the child and everything it starts, so that all can be ended
    UniqueHandle m_readDone;  // the overlapped read's event
    OVERLAPPED m_overlapped{};
    bool m_reading = false;    // a read is waiting for data
    bool m_pipeEnded = false;  // every writer has closed the pipe, or reading failed
    std::vector<char> m_chunk;
    std::size_t m_start = 0;  // the part of m_chunk not yet taken
    std::size_t m_end = 0;
};

class Win32ProcessFactory final : public ProcessFactory {
public:
    std::unique_ptr<ChildProcess> NewChild() override;
};

}  // namespace velmora::win32
