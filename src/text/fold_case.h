// Case folding for matching what the user types against names, in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// text with the capital letters of ASCII, Latin-1 and Greek and Cyrillic basics made small;
// other bytes, invalid ones included, stay as they are.
std::string FoldCase(std::string_view utf8);

}  // namespace velmora
