// One owner for the POSIX handles: a file descriptor or a directory stream, closed when it goes.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <utility>

namespace velmora {

template <class Handle, Handle kNone, int (*kClose)(Handle)>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_handle = other.Release();
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Close(); }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != kNone; }
    Handle Release() { return std::exchange(m_handle, kNone); }
    // Closes it now; false when closing failed, which after a write means it may be lost.
    bool Close() { return m_handle == kNone || kClose(std::exchange(m_handle, kNone)) == 0; }

private:
    Handle m_handle = kNone;
};

using UniqueFd = UniqueHandle<int, -1, ::close>;
using UniqueDir = UniqueHandle<DIR*, nullptr, ::closedir>;

}  // namespace velmora
