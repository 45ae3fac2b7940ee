// Small letters for ASCII capitals, for names that are ASCII by definition.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// text with A to Z made small; every other byte stays as it is.
std::string AsciiLowered(std::string_view text);

}  // namespace velmora
