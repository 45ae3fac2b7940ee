// Folding capitals to small letters, one UTF-8 character at a time.
#include "text/fold_case.h"

namespace velmora {
namespace {

// The code point of the two-byte character at text[i], or 0 when it is not one.
char32_t TwoByteCharacter(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0xC2 || lead > 0xDF || i + 1 >= text.size()) {
        return 0;
    }
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    if ((trail & 0xC0) != 0x80) {
        return 0;
    }
    return static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
}

char32_t SmallLetter(char32_t c) {
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) ||     // Latin-1 capitals but the multiplication sign
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||  // Greek
        (c >= 0x410 && c <= 0x42F)) {                // Cyrillic
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        if (c >= 'A' && c <= 'Z') {
            folded += static_cast<char>(c - 'A' + 'a');
            ++i;
            continue;
        }
        const char32_t wide = TwoByteCharacter(utf8, i);
        if (wide == 0) {
            folded += c;
            ++i;
            continue;
        }
        const char32_t small = SmallLetter(wide);
        folded += static_cast<char>(0xC0 | (small >> 6));
        folded += static_cast<char>(0x80 | (small & 0x3F));
        i += 2;
    }
    return folded;
}

}  // namespace velmora
