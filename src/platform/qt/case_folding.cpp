// Most names are plain ASCII, which folds byte by byte exactly as Qt would fold it; that keeps
// folding a list of 50,000 names well inside a frame.
#include "platform/qt/case_folding.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace velmora::qt {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

std::string FoldedForSearch(const QString& text) {
    if (IsAscii(text)) {
        const QByteArray ascii = text.toLatin1();
        return AsciiLowered(
            std::string_view(ascii.constData(), static_cast<std::size_t>(ascii.size())));
    }
    return text.toCaseFolded().toStdString();
}

std::string FoldedForSearch(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return AsciiLowered(utf8);
    }
    return FoldedForSearch(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace velmora::qt
