// The blanks an INI reader skips around keys, values and section names.
#pragma once

#include <string_view>

namespace velmora {

inline bool IsIniBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// text without the blanks at either end.
inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsIniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace velmora
