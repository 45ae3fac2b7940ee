// Appending to the output pane through its edit-control operations.
#include "launch/output_pane.h"

namespace velmora {

void AppendToPane(OutputPane& pane, std::string_view text) {
    const std::size_t length = pane.GetTextLength();
    pane.SetSel(length, length);
    pane.ScrollCaret();
    pane.ReplaceSel(text);
    const std::size_t lines = pane.GetLineCount();
    pane.LineScroll(0, lines);
}

}  // namespace velmora
