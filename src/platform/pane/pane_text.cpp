// Appending indexes only the new bytes, so the cost of a line count stays constant.
#include "platform/pane/pane_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

// Where the next line break at or after position is, or size when there is none. Eight bytes
// at a time up to the word that holds it: some C libraries' memchr (Wine's, for one) goes byte
// by byte, and lines are short.
std::size_t NextBreak(const char* data, std::size_t position, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    for (; position + 8 <= size; position += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + position, sizeof word);
        word ^= kOnes * '\n';
        // Some byte of the word is zero, that is a '\n'.
        if (((word - kOnes) & ~word & kHighs) != 0) {
            break;
        }
    }
    for (; position < size; ++position) {
        if (data[position] == '\n') {
            return position;
        }
    }
    return size;
}

}  // namespace

void PaneText::Clear() {
    m_bytes.Release();
    m_marks.Release();
    m_marks.PushBack(Mark{0, 0});
    m_lineCount = 1;
    m_lastLineStart = 0;
    m_longestLine = 0;
    m_longestLineIndex = 0;
    m_recent = Mark{0, 0};
}

const PaneText::Mark& PaneText::MarkBefore(std::size_t line) const {
    const Mark* begin = m_marks.Data();
    const Mark* end = begin + m_marks.Size();
    return *(
        std::upper_bound(begin, end, line,
                         [](std::size_t value, const Mark& mark) { return value < mark.line; }) -
        1);
}

std::size_t PaneText::LineStart(std::size_t index) const {
    Mark from = MarkBefore(index);
    if (m_recent.line <= index && m_recent.line > from.line) {
        from = m_recent;
    }
    const char* data = m_bytes.Data();
    const std::size_t size = m_bytes.Size();
    for (; from.line < index; ++from.line) {
        from.start = NextBreak(data, from.start, size) + 1;
    }
    m_recent = from;
    return from.start;
}

std::string_view PaneText::Line(std::size_t index) const {
    // The last line, where output arrives, may be very long: its ends are known.
    if (index + 1 == m_lineCount) {
        return {m_bytes.Data() + m_lastLineStart, m_bytes.Size() - m_lastLineStart};
    }
    const std::size_t start = LineStart(index);
    return {m_bytes.Data() + start, NextBreak(m_bytes.Data(), start, m_bytes.Size()) - start};
}

std::size_t PaneText::LineOf(std::size_t position) const {
    if (position >= m_lastLineStart) {
        return m_lineCount - 1;
    }
    const Mark* begin = m_marks.Data();
    const Mark* end = begin + m_marks.Size();
    const Mark& mark =
        *(std::upper_bound(begin, end, position,
                           [](std::size_t value, const Mark& mark) { return value < mark.start; }) -
          1);
    const char* data = m_bytes.Data();
    std::size_t line = mark.line;
    for (std::size_t at = NextBreak(data, mark.start, position); at < position;
         at = NextBreak(data, at + 1, position)) {
        ++line;
    }
    return line;
}

void PaneText::StartLine(std::size_t start) {
    const std::size_t length = start - 1 - m_lastLineStart;
    if (length > m_longestLine) {
        m_longestLine = length;
        m_longestLineIndex = m_lineCount - 1;
    }
    const Mark& last = m_marks.Back();
    if (m_lineCount - last.line >= kLinesPerMark || start - last.start >= kBytesPerMark) {
        m_marks.PushBack(Mark{m_lineCount, start});
    }
    ++m_lineCount;
    m_lastLineStart = start;
}

void PaneText::IndexFrom(std::size_t position) {
    const char* data = m_bytes.Data();
    const std::size_t size = m_bytes.Size();
    while ((position = NextBreak(data, position, size)) < size) {
        StartLine(++position);
        // Runs of empty lines are common (and a call to find each costs more than it finds).
        while (position < size && data[position] == '\n') {
            StartLine(++position);
        }
    }
    const std::size_t length = size - m_lastLineStart;
    if (length > m_longestLine) {
        m_longestLine = length;
        m_longestLineIndex = m_lineCount - 1;
    }
}

void PaneText::Append(std::string_view utf8) {
    const std::size_t oldSize = m_bytes.Size();
    m_bytes.Append(utf8.data(), utf8.size());
    IndexFrom(oldSize);
}

}  // namespace velmora
