// The read-only text pane that shows what the emulator prints.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace velmora {

// What the runner needs of the pane: empty it, add to its end (the end stays in view), make
// it read-only for the user, and how much it can hold.
class OutputPane {
public:
    virtual ~OutputPane() = default;
    virtual void Clear() = 0;
    // Adds text at the end of the pane and brings the end into view. Lines in text are
    // separated by LineBreak().
    virtual void Append(std::string_view text) = 0;
    // From here on the user cannot change the text; Append still adds to it.
    virtual void MakeReadOnly() = 0;
    // What separates two lines in this pane's text.
    virtual std::string_view LineBreak() const { return "\r\n"; }
    // The most bytes of text the pane can hold.
    virtual std::uint64_t Capacity() const { return std::numeric_limits<std::uint64_t>::max(); }
};

}  // namespace velmora
