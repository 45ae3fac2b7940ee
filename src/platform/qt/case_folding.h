// Case folding for finding what the user types, by Qt's Unicode tables.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmora::qt {

// text case-folded, as UTF-8, so that typing "Ł" finds "ł" and "Σ" finds "ς".
std::string FoldedForSearch(const QString& text);
// The same for UTF-8 text; bytes that are not UTF-8 fold to the replacement character.
std::string FoldedForSearch(std::string_view utf8);

}  // namespace velmora::qt
