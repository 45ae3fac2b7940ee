// A growable array of plain values that grows in place where the allocator can.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace velmora {

// std::vector copies on growth, briefly holding old and new storage; realloc can move the
// pages of a large block instead, which keeps the peak of a few hundred megabytes of output
// near the size of the text itself. Where realloc copies (Windows), address space reserved
// once does the same.
template <class T>
class GrowBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowBuffer() = default;
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;
    ~GrowBuffer() { Free(); }

    // On Windows, reserves address space for at most `most` values while the buffer is empty:
    // it then grows by committing pages where it stands, never copying, and a 32-bit process
    // keeps room for it however full its address space gets. More than `most` values do not
    // fit. Elsewhere realloc moves the pages of a large block already, and this does nothing.
    void ReserveAddressSpace(std::size_t most) {
#if defined(_WIN32)
        if (m_size > 0 || m_reserved > 0) {
            return;
        }
        if (void* base = ::VirtualAlloc(nullptr, most * sizeof(T), MEM_RESERVE, PAGE_READWRITE)) {
            std::free(m_data);
            m_data = static_cast<T*>(base);
            m_capacity = 0;
            m_reserved = most;
        }
#else
        (void)most;
#endif
    }

    T* Data() {
        return m_data;
    }
    const T* Data() const {
        return m_data;
    }
    std::size_t Size() const {
        return m_size;
    }
    T& operator[](std::size_t i) {
        return m_data[i];
    }
    const T& operator[](std::size_t i) const {
        return m_data[i];
    }
    T Back() const {
        return m_data[m_size - 1];
    }

    void Reserve(std::size_t capacity) {
        if (capacity <= m_capacity) {
            return;
        }
        std::size_t grown = m_capacity + m_capacity / 2;
        if (grown < capacity) {
            grown = capacity;
        }
        if (grown < 1024) {
            grown = 1024;
        }
#if defined(_WIN32)
        if (m_reserved > 0) {
            grown = std::min(grown, m_reserved);
            if (capacity > m_reserved ||
                ::VirtualAlloc(m_data, grown * sizeof(T), MEM_COMMIT, PAGE_READWRITE) == nullptr) {
                throw std::bad_alloc();
            }
            m_capacity = grown;
            return;
        }
#endif
        void* moved = std::realloc(m_data, grown * sizeof(T));
        if (moved == nullptr) {
            throw std::bad_alloc();
        }
        m_data = static_cast<T*>(moved);
        m_capacity = grown;
    }
    void Append(const T* values, std::size_t count) {
        Reserve(m_size + count);
        if (count > 0) {
            std::memcpy(m_data + m_size, values, count * sizeof(T));
        }
        m_size += count;
    }
    void PushBack(T value) {
        Append(&value, 1);
    }
    // Empties the buffer and gives its memory back; reserved address space stays reserved.
    void Release() {
#if defined(_WIN32)
        if (m_reserved > 0) {
            if (m_capacity > 0) {
                ::VirtualFree(m_data, m_capacity * sizeof(T), MEM_DECOMMIT);
            }
            m_size = m_capacity = 0;
            return;
        }
#endif
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

private:
    void Free() {
#if defined(_WIN32)
        if (m_reserved > 0) {
            ::VirtualFree(m_data, 0, MEM_RELEASE);
            return;
        }
#endif
        std::free(m_data);
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_reserved = 0;  // the values the reserved address space takes; 0 for none
};

}  // namespace velmora
