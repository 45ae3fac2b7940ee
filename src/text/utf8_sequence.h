// Strict UTF-8: where a character's bytes begin, how many there are, and which character; and
// the bytes of a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The length of the UTF-8 sequence at text[at] (1 for an ASCII byte) and its code point; 0
// when the bytes there are not one: overlong forms, surrogates and values past U+10FFFF are not.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint);

// Appends the shortest UTF-8 encoding of codePoint, which is at most U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace velmora
