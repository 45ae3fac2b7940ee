// Line-ending normalisation of the child's output.
#include "launch/output_normaliser.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {
namespace {

// The three bytes Normalise handles itself; they must match the three comparisons FindSpecial
// makes sixteen bytes at a time.
bool IsSpecial(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// The first CR, LF or NUL at or after pos, or npos.
std::size_t FindSpecial(std::string_view chunk, std::size_t pos) {
#if defined(__SSE2__)
    // Sixteen bytes at a time while there are as many.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    // Runs only while a whole sixteen bytes remain; the byte loop below scans the rest, starting
    // where this one stopped.
    for (; pos + 16 <= chunk.size(); pos += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk.data() + pos));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, nul));
        // Bit i is set when byte pos+i matched, so the lowest set bit is the first hit: a mask of
        // 0b1000 gives pos+3.
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; pos < chunk.size(); ++pos) {
        if (IsSpecial(chunk[pos])) {
            return pos;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// Copies runs of plain bytes and writes m_lineBreak for each CR and for each LF not just after a
// CR. m_afterCarriageReturn lasts across calls, so a CR LF split between two chunks still gives
// one break.
std::size_t OutputNormaliser::Normalise(std::string_view chunk, char* out) {
    char* const begin = out;
    std::size_t pos = 0;
    while (pos < chunk.size()) {
        const std::size_t special = FindSpecial(chunk, pos);
        const std::size_t plainEnd = special == std::string_view::npos ? chunk.size() : special;
        if (plainEnd > pos) {
            std::memcpy(out, chunk.data() + pos, plainEnd - pos);
            out += plainEnd - pos;
            // Plain bytes between a CR and an LF make that LF a line break of its own.
            m_afterCarriageReturn = false;
        }
        if (special == std::string_view::npos) {
            break;
        }
        const char c = chunk[special];
        // For "a\r\nb": a is copied, the CR writes a break, the LF after it writes none, then b.
        const bool lineBreak = c == '\r' || (c == '\n' && !m_afterCarriageReturn);
        if (lineBreak) {
            std::memcpy(out, m_lineBreak.data(), m_lineBreak.size());
            out += m_lineBreak.size();
        }
        // A NUL is left out and does not separate a CR from its LF.
        if (c != '\0') {
            m_afterCarriageReturn = c == '\r';
        }
        pos = special + 1;
    }
    return static_cast<std::size_t>(out - begin);
}

void OutputNormaliser::Normalise(std::string_view chunk, std::string& out) {
    const std::size_t start = out.size();
    // Grows to the most this chunk can produce, then shrinks to the bytes actually written.
    out.resize(start + MaxOutput(chunk.size()));
    out.resize(start + Normalise(chunk, out.data() + start));
}

}  // namespace velmora
