// A file name as the ROM list shows it: every byte accounted for, nothing hidden or reordered.
#pragma once

#include <QString>
#include <string_view>

namespace velmora::qt {

// The name as text. Control characters, bytes that are not UTF-8 and characters that reorder
// or break the line show as escapes (\n, \xFF, \u202E) and a backslash as \\, so two different
// names never look alike.
QString VisibleName(std::string_view bytes);

}  // namespace velmora::qt
