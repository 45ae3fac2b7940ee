// The clipboard and the primary selection share one copy of the bytes where they can.
#include "platform/qt/pane_clipboard.h"

#include <QGuiApplication>
#include <memory>

namespace velmora::qt {
namespace {

// The MIME type the pane's UTF-8 bytes are stored and looked up under.
const QString kTextPlain = QStringLiteral("text/plain");

// The ordinary clipboard is taken as always present; the selection counts only where the platform
// offers one.
bool Supports(const QClipboard& clipboard, QClipboard::Mode mode) {
    return mode == QClipboard::Clipboard ||
           (mode == QClipboard::Selection && clipboard.supportsSelection());
}

}  // namespace

PaneMimeData::PaneMimeData(const QByteArray& utf8, const ClipSource& source) : m_source(source) {
    setData(kTextPlain, utf8);
}

void PutOnClipboard(QClipboard::Mode mode, std::string_view selected, const ClipSource& source) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!Supports(*clipboard, mode)) {
        return;
    }
    // The mode not being set now, whose current contents may already hold the same bytes.
    const QClipboard::Mode other =
        mode == QClipboard::Clipboard ? QClipboard::Selection : QClipboard::Clipboard;
    QByteArray bytes;
    // qobject_cast gives null for data that is not a PaneMimeData, such as text another
    // application put there, so only this code's entries are reused.
    const auto* held = Supports(*clipboard, other)
                           ? qobject_cast<const PaneMimeData*>(clipboard->mimeData(other))
                           : nullptr;
    // An equal ClipSource means the same pane, text version and range, so the held bytes are
    // exactly selected.
    if (held != nullptr && held->Source() == source) {
        bytes = held->data(kTextPlain);  // shared, not copied
    } else {
        bytes = QByteArray(selected.data(), static_cast<qsizetype>(selected.size()));
    }
    auto mimeData = std::make_unique<PaneMimeData>(bytes, source);
    clipboard->setMimeData(mimeData.release(), mode);  // the clipboard owns it from here
}

}  // namespace velmora::qt
