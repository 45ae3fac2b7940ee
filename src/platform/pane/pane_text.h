// The output pane's text: its bytes, with a sparse index of where lines start.
#pragma once

#include <string_view>

#include "platform/pane/grow_buffer.h"

namespace velmora {

// Lines are separated by '\n'; an empty text has one empty line, as an edit control does.
// Only some line starts are stored (see Mark); the rest are found by a short scan, so the
// index stays small even for hundreds of millions of empty lines.
class PaneText {
public:
    PaneText() { Clear(); }

    void Clear();
    // Keeps address space for `most` bytes of text where the system offers it (see
    // GrowBuffer::ReserveAddressSpace); the text must then stay within it.
    void ReserveAddressSpace(std::size_t most) { m_bytes.ReserveAddressSpace(most); }
    std::size_t Size() const { return m_bytes.Size(); }
    std::size_t LineCount() const { return m_lineCount; }
    // The text of line index, without its line break.
    std::string_view Line(std::size_t index) const;
    std::size_t LineStart(std::size_t index) const;
    std::size_t LineOf(std::size_t position) const;
    std::string_view All() const { return {m_bytes.Data(), m_bytes.Size()}; }
    // The longest line in bytes, a cheap first guess at the widest one, and where it is.
    std::size_t LongestLine() const { return m_longestLine; }
    std::size_t LongestLineIndex() const { return m_longestLineIndex; }

    void Append(std::string_view utf8);

private:
    // A stored line start. One is stored once either limit since the last one is reached,
    // so a scan passes at most that many line breaks, or that many bytes before its target.
    struct Mark {
        std::size_t line;
        std::size_t start;
    };
    static constexpr std::size_t kLinesPerMark = 256;
    static constexpr std::size_t kBytesPerMark = 64 * 1024;

    void IndexFrom(std::size_t position);
    void StartLine(std::size_t start);
    const Mark& MarkBefore(std::size_t line) const;

    GrowBuffer<char> m_bytes;
    GrowBuffer<Mark> m_marks;
    std::size_t m_lineCount = 1;
    std::size_t m_lastLineStart = 0;
    std::size_t m_longestLine = 0;
    std::size_t m_longestLineIndex = 0;
    // The line found last: drawing asks for one line after the other.
    mutable Mark m_recent{0, 0};
};

}  // namespace velmora
