// A file name as the ROM list shows it: every byte accounted for, nothing hidden or reordered.
#pragma once

#include <QString>
#include <string_view>

namespace velmora::qt {

// The name as text. Control characters, bytes that are not UTF-8 and characters that draw
// nothing that tells them apart, reorder the text or break the line show as escapes (\n, \xFF,
// \u00A0, \u200B, \u202E, \U000E0001) and a backslash as \\, so two different names never look
// alike by what they hide. (Letters of different scripts that look alike stay letters.)
QString VisibleName(std::string_view bytes);

}  // namespace velmora::qt
