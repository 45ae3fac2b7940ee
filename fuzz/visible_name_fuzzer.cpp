// Fuzzes the names the list shows: the shown text spells every byte of the name back, so two
// names never show alike, and it holds nothing that draws nothing.
#include <QChar>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "platform/qt/visible_name.h"
#include "text/utf8_sequence.h"

namespace {

int HexDigit(char32_t c) {
    return c >= U'0' && c <= U'9'   ? int(c - U'0')
           : c >= U'A' && c <= U'F' ? int(c - U'A' + 10)
                                    : -1;
}

// The byte a one-letter escape stands for; 0 for none.
char SimpleEscape(char32_t kind) {
    switch (kind) {
        case U'\\':
            return '\\';
        case U'n':
            return '\n';
        case U'r':
            return '\r';
        case U't':
            return '\t';
        default:
            return 0;
    }
}

// The bytes a shown text spells: the escapes undone, every other character as UTF-8.
std::optional<std::string> Spelled(const QString& shown) {
    const std::u32string characters = shown.toStdU32String();
    std::string bytes;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        if (characters[at] != U'\\') {
            velmora::AppendUtf8(bytes, characters[at]);
            continue;
        }
        if (++at == characters.size()) {
            return std::nullopt;
        }
        const char32_t kind = characters[at];
        if (const char simple = SimpleEscape(kind)) {
            bytes += simple;
            continue;
        }
        const std::size_t digits = kind == U'x' ? 2 : kind == U'u' ? 4 : kind == U'U' ? 8 : 0;
        if (digits == 0 || at + digits >= characters.size()) {
            return std::nullopt;
        }
        char32_t value = 0;
        for (std::size_t i = 1; i <= digits; ++i) {
            const int digit = HexDigit(characters[at + i]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<char32_t>(digit);
        }
        at += digits;
        if (kind == U'x') {
            bytes += static_cast<char>(value);
        } else {
            velmora::AppendUtf8(bytes, value);
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const QString shown = velmora::qt::VisibleName(name);
    FUZZ_CHECK(Spelled(shown) == name);
    for (const char32_t c : shown.toStdU32String()) {
        FUZZ_CHECK(c == U' ' || (!QChar::isSpace(c) && QChar::isPrint(c)));
    }
    return 0;
}
