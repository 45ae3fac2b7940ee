// Fuzzes cutting at the last character in a double-byte code page: the text is made of known
// characters, so where each begins is known, and a trail byte never counts as a match.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "text/code_page.h"
#include "text/cut.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    fuzz::FuzzInput input(data, size);
    const char wanted = input.Byte() % 2 == 0 ? '\\' : '.';
    // Shift-JIS characters: one byte that is no lead byte, or a lead byte and any trail byte
    // (backslash and full stop among them); the text may end in a lead byte alone.
    std::string text;
    std::optional<std::size_t> last;
    for (std::string_view rest = input.Rest(); !rest.empty();) {
        const auto first = static_cast<unsigned char>(rest.front());
        const std::size_t length = IsShiftJisLeadByte(first) && rest.size() > 1 ? 2 : 1;
        if (length == 1 && rest.front() == wanted) {
            last = text.size();
        }
        text += rest.substr(0, length);
        rest.remove_prefix(length);
    }
    const DoubleByteCodePage shiftJis(IsShiftJisLeadByte);
    FUZZ_CHECK(FindLast(text, wanted, shiftJis) == last);
    const std::string before = KeepBeforeLast(text, wanted, shiftJis);
    const std::string after = DropThroughLast(text, wanted, shiftJis);
    if (last) {
        FUZZ_CHECK(before + wanted + after == text);
        FUZZ_CHECK(before.size() == *last);
    } else {
        FUZZ_CHECK(before == text && after == text);
    }
    return 0;
}
