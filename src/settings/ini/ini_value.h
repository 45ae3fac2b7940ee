// One value of an INI file: written so that it reads back byte for byte, and read as it shows.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Text that is valid UTF-8 and holds no control character stays as it is; other bytes become
// backslash escapes, and a value that holds ';', ',' or '=' or begins or ends with a blank goes
// in double quotes. This is also how QSettings writes a text, so either reads the other's.
std::string EncodeIniValue(std::string_view text);

// What follows the '=' of a line. A value in the written form above has its escapes and quotes
// undone; any other value, such as one written by hand with a bare quote, a comma or a
// semicolon, is the text it shows, without the blanks around it.
std::string DecodeIniValue(std::string_view written);

}  // namespace velmora
