// Folding capitals to small letters, one UTF-8 character at a time.
#include "text/fold_case.h"

#include <algorithm>

#include "text/utf8_sequence.h"

namespace velmora {
namespace {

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
        char32_t character = 0;
        // A byte that starts no character stays as it is, alone.
        const std::size_t length = std::max<std::size_t>(Utf8SequenceAt(utf8, i, character), 1);
        // Every capital that folds is written in two bytes, and so is its small letter.
        if (length != 2) {
            folded.append(utf8.substr(i, length));
            i += length;
            continue;
        }
        const char32_t small = SmallLetter(character);
        folded += static_cast<char>(0xC0 | (small >> 6));
        folded += static_cast<char>(0x80 | (small & 0x3F));
        i += 2;
    }
    return folded;
}

}  // namespace velmora
