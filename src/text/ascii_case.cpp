// One byte at a time: UTF-8 never uses ASCII bytes inside another character.
#include "text/ascii_case.h"

namespace velmora {

std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

}  // namespace velmora
