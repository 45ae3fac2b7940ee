// Decodes UTF-8 strictly, so that every byte it cannot take shows as itself.
#include "platform/qt/visible_name.h"

#include "text/utf8_sequence.h"

namespace velmora::qt {
namespace {

bool IsPlainAscii(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '\\';
}

// Characters that draw nothing of their own, or nothing that tells them from another: every
// space but the ASCII one, line and paragraph separators, and whatever Unicode does not call
// printable: controls, format characters (among them the marks that turn the direction of the
// text and the zero-width ones), surrogates, private-use and unassigned code points.
bool IsInvisible(char32_t c) {
    return QChar::isSpace(c) || !QChar::isPrint(c);
}

void AppendEscape(QString& out, char kind, unsigned value, int digits) {
    out += QLatin1Char('\\');
    out += QLatin1Char(kind);
    out += QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString VisibleName(std::string_view bytes) {
    bool plain = true;
    for (char c : bytes) {
        plain = plain && IsPlainAscii(static_cast<unsigned char>(c));
    }
    if (plain) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()) + 8);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (IsPlainAscii(c)) {
            out += QLatin1Char(static_cast<char>(c));
            ++at;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
                case '\\':
                    out += QLatin1String("\\\\");
                    break;
                case '\n':
                    out += QLatin1String("\\n");
                    break;
                case '\r':
                    out += QLatin1String("\\r");
                    break;
                case '\t':
                    out += QLatin1String("\\t");
                    break;
                default:
                    AppendEscape(out, 'x', c, 2);
            }
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(bytes, at, codePoint);
        if (length == 0) {
            AppendEscape(out, 'x', c, 2);
            ++at;
            continue;
        }
        if (IsInvisible(codePoint)) {
            if (codePoint > 0xFFFF) {
                AppendEscape(out, 'U', codePoint, 8);
            } else {
                AppendEscape(out, 'u', codePoint, 4);
            }
        } else if (codePoint > 0xFFFF) {
            out += QChar(QChar::highSurrogate(codePoint));
            out += QChar(QChar::lowSurrogate(codePoint));
        } else {
            out += QChar(static_cast<char16_t>(codePoint));
        }
        at += length;
    }
    return out;
}

}  // namespace velmora::qt
