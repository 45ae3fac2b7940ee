// The escapes are those QSettings writes: \\ \" \0 \a \b \f \n \r \t \v and \x with hex digits.
#include "settings/ini/ini_value.h"

#include <optional>

#include "settings/ini/ini_blanks.h"
#include "text/utf8_sequence.h"

namespace velmora {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a hex digit; OR-ing 0x20 makes a capital small, so 'B' and 'b' both give 11.
int HexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// Callers pass at most 0x10FFFF; 0xE9 gives the bytes C3 A9, and 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Lowercase digits and no leading zero: 0x07 is written "\x7" and 0x1B "\x1b", which is why a hex
// digit right after one must itself be escaped.
void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    if (byte >= 0x10) {
        out += kDigits[byte >> 4];
    }
    out += kDigits[byte & 0x0F];
}

// Undoes the escapes of text, which holds no quote but escaped ones; nothing when a backslash
// starts no escape that a writer would have made, which marks text written by hand.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        // A bare quote inside means the text is not in the written form, so the caller keeps it as
        // shown.
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end escapes nothing.
        if (at == text.size()) {
            return std::nullopt;
        }
        const char kind = text[at++];
        switch (kind) {
            case '\\':
            case '"':
            case '\'':
            case '?':
                out += kind;
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x': {
                if (at == text.size() || !IsHexDigit(text[at])) {
                    return std::nullopt;
                }
                unsigned long value = 0;
                // Digits are taken greedily, and taking stops once the value passes 0x10FFFF, so a
                // long run ends in the failure below; "\x41" gives 'A', and "\x20ac" gives the
                // three bytes of U+20AC.
                while (at < text.size() && IsHexDigit(text[at]) && value <= 0x10FFFF) {
                    value = value * 16 + static_cast<unsigned long>(HexValue(text[at++]));
                }
                // A byte as it stands; a larger number is a character, as older writers made.
                if (value <= 0xFF) {
                    out += static_cast<char>(value);
                } else if (value <= 0x10FFFF) {
                    AppendUtf8(out, value);
                } else {
                    return std::nullopt;
                }
                break;
            }
            default: {
                // Octal takes one to three digits, which also reads "\0" as NUL: "\101" gives 'A',
                // while "\400" is 256 and fails.
                if (!IsOctalDigit(kind)) {
                    return std::nullopt;
                }
                unsigned value = static_cast<unsigned>(kind - '0');
                for (int more = 0; more < 2 && at < text.size() && IsOctalDigit(text[at]); ++more) {
                    value = value * 8 + static_cast<unsigned>(text[at++] - '0');
                }
                if (value > 0xFF) {
                    return std::nullopt;
                }
                out += static_cast<char>(value);
            }
        }
    }
    return out;
}

}  // namespace

std::string EncodeIniValue(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // Decoding drops one '@' from a leading "@@", so "@x" is written "@@x" and reads back as "@x".
    if (!text.empty() && text.front() == '@') {
        out += '@';  // a single '@' would start a typed value
    }
    bool needsQuotes = false;
    bool escapeHexDigit = false;  // a hex digit after \x would be read as part of it
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            char32_t codePoint = 0;
            // A valid UTF-8 sequence is copied whole; a stray byte is hex-escaped, and because
            // that escape has no fixed length, the next byte must not be a hex digit.
            if (const std::size_t length = Utf8SequenceAt(text, at, codePoint)) {
                out.append(text.substr(at, length));
                at += length;
                escapeHexDigit = false;
            } else {
                AppendHexEscape(out, c);
                ++at;
                escapeHexDigit = true;
            }
            continue;
        }
        ++at;
        // Checked before any escaping, since these three never need escapes but force quotes,
        // without which DecodeIniValue would keep the text as shown.
        needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
        // After "\x1" an 'a' would read as "\x1a", so the 'a' is written "\x61".
        if (escapeHexDigit && IsHexDigit(static_cast<char>(c))) {
            AppendHexEscape(out, c);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
            case '\0':
                out += "\\0";
                // The same holds after "\0", which an octal digit would join: NUL then '1' becomes
                // "\0\x31".
                escapeHexDigit = true;
                break;
            case '\a':
                out += "\\a";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\v':
                out += "\\v";
                break;
            case '"':
            case '\\':
                out += '\\';
                out += static_cast<char>(c);
                break;
            default:
                // Other control bytes and DEL are hex-escaped.
                if (c < 0x20 || c == 0x7F) {
                    AppendHexEscape(out, c);
                    escapeHexDigit = true;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    // Decoding trims blanks, so a value with a space at either end is quoted to keep it; a tab is
    // already written "\t" and needs no quotes.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        return '"' + out + '"';
    }
    return out;
}

std::string DecodeIniValue(std::string_view written) {
    const std::string_view value = Trimmed(written);
    std::optional<std::string> text;
    // Quotes count only as a pair at both ends after trimming; a quote at just one end leaves the
    // value as shown.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        text = Unescape(value.substr(1, value.size() - 2));
    } else if (value.find_first_of(";,=") == std::string_view::npos) {
        text = Unescape(value);  // a writer would have quoted any of those three
    }
    // A value that is not in the written form, or whose escapes fail, comes back trimmed but
    // otherwise unchanged.
    if (!text) {
        return std::string(value);
    }
    // One '@' of a leading pair is dropped, undoing EncodeIniValue; a single leading '@' stays.
    if (text->size() >= 2 && (*text)[0] == '@' && (*text)[1] == '@') {
        text->erase(0, 1);
    }
    return *text;
}

}  // namespace velmora
