// Selected text of the output pane on its way to the clipboard and the X11 primary selection.
#pragma once

#include <QClipboard>
#include <QMimeData>
#include <cstdint>
#include <string_view>

namespace velmora::qt {

// Which text an entry was taken from: the same source means the same bytes.
struct ClipSource {
    const void* pane = nullptr;
    // Changes whenever bytes already in the pane change; appending leaves it alone.
    std::uint64_t textVersion = 0;
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const ClipSource& other) const {
        return pane == other.pane && textVersion == other.textVersion && start == other.start &&
               end == other.end;
    }
};

// The UTF-8 bytes as text/plain: Qt hands them to other X11 clients as UTF8_STRING as they
// are and decodes them only when asked for text. A UTF-16 copy would double the memory.
class PaneMimeData final : public QMimeData {
    Q_OBJECT

public:
    PaneMimeData(const QByteArray& utf8, const ClipSource& source);
    const ClipSource& Source() const { return m_source; }

private:
    ClipSource m_source;
};

// Puts selected, taken from source, on the clipboard in mode. The bytes are copied once, and
// not at all when the other mode holds the same source already, as after select all and copy.
void PutOnClipboard(QClipboard::Mode mode, std::string_view selected, const ClipSource& source);

}  // namespace velmora::qt
