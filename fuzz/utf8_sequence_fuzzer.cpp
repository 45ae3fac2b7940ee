// Fuzzes strict UTF-8: what the decoder takes is exactly the one encoding of a character that
// exists, and every character's encoding is taken whole, back to the same character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/utf8_sequence.h"

namespace {

bool IsCharacter(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::string Encoded(char32_t c) {
    std::string out;
    velmora::AppendUtf8(out, c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every position of the input: what is taken is a character's own encoding.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        char32_t c = 0;
        const std::size_t length = velmora::Utf8SequenceAt(bytes, at, c);
        if (length > 0) {
            FUZZ_CHECK(IsCharacter(c));
            FUZZ_CHECK(bytes.substr(at, length) == Encoded(c));
        }
    }
    // The first four bytes as a number: a character's encoding is taken whole.
    if (size >= 4) {
        const char32_t c =
            (char32_t(data[0]) << 24 | char32_t(data[1]) << 16 | char32_t(data[2]) << 8 | data[3]) %
            0x110000;
        if (IsCharacter(c)) {
            const std::string encoded = Encoded(c) + std::string(bytes.substr(4, 2));
            char32_t decoded = 0;
            FUZZ_CHECK(velmora::Utf8SequenceAt(encoded, 0, decoded) == Encoded(c).size());
            FUZZ_CHECK(decoded == c);
        }
    }
    return 0;
}
