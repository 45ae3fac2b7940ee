// MultiByteToWideChar and back out, checked both ways for every character.
#include "platform/win32/win32_script_encoding.h"

#include <algorithm>

namespace velmora::win32 {
namespace {

// The code page's own number, so the two can be compared and lead bytes looked up.
UINT Resolved(UINT codePage) {
    switch (codePage) {
        case CP_ACP:
            return ::GetACP();
        case CP_OEMCP:
            return ::GetOEMCP();
        default:
            return codePage;
    }
}

std::uint32_t CodePointOf(const std::wstring& wide) {
    if (wide.size() == 2 && wide[0] >= 0xD800 && wide[0] < 0xDC00) {
        return 0x10000 + ((static_cast<std::uint32_t>(wide[0]) - 0xD800) << 10) +
               (static_cast<std::uint32_t>(wide[1]) - 0xDC00);
    }
    return wide.empty() ? 0 : static_cast<std::uint32_t>(wide[0]);
}

std::wstring ToWide(UINT codePage, std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size() * 2 + 2, L'\0');
    const int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(length, 0)));
    return wide;
}

// Empty when some character has no exact equivalent in codePage.
std::string FromWide(UINT codePage, const std::wstring& wide) {
    // UTF-8 carries everything, and takes neither flag nor default-character report.
    const bool exact = codePage != CP_UTF8;
    BOOL usedDefault = FALSE;
    std::string bytes(wide.size() * 4 + 4, '\0');
    const int length = ::WideCharToMultiByte(
        codePage, exact ? WC_NO_BEST_FIT_CHARS : 0, wide.data(), static_cast<int>(wide.size()),
        bytes.data(), static_cast<int>(bytes.size()), nullptr, exact ? &usedDefault : nullptr);
    if (length <= 0 || usedDefault) {
        return {};
    }
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

}  // namespace

CodePageConversion::CodePageConversion(UINT from, UINT to)
    : m_from(Resolved(from)), m_to(Resolved(to)) {}

EncodedText CodePageConversion::Encode(std::string_view text) const {
    // ASCII means the same in every code page the system offers for either side.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || m_from == m_to) {
        return {std::string(text), {}};
    }
    EncodedText encoded;
    encoded.bytes.reserve(text.size());
    std::size_t length = 1;
    for (std::size_t pos = 0; pos < text.size(); pos += length) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        length = ::IsDBCSLeadByteEx(m_from, byte) && pos + 1 < text.size() ? 2 : 1;
        const std::string_view character = text.substr(pos, length);
        if (byte < 0x80) {
            encoded.bytes += character;
            continue;
        }
        const std::wstring wide = ToWide(m_from, character);
        const std::string converted = wide.empty() ? std::string() : FromWide(m_to, wide);
        // Read back, the converted bytes must give the same character.
        if (converted.empty() || ToWide(m_to, converted) != wide) {
            encoded.uncarried = std::string(character);
            encoded.codePoint = CodePointOf(wide);
            encoded.bytes.clear();
            return encoded;
        }
        encoded.bytes += converted;
    }
    return encoded;
}

}  // namespace velmora::win32
