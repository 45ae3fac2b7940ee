// Line by line, as QSettings reads a file: a '[' starts a section, ';' or '#' a comment.
#include "settings/ini/ini_document.h"

#include <algorithm>

#include "settings/ini/ini_blanks.h"
#include "settings/ini/ini_value.h"

namespace velmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSection(std::string_view line) {
    line = Trimmed(line);
    return !line.empty() && line.front() == '[';
}

bool IsGeneralSection(std::string_view line) {
    line = Trimmed(line);
    constexpr std::string_view kGeneral = "[general]";
    return line.size() == kGeneral.size() &&
           std::equal(line.begin(), line.end(), kGeneral.begin(),
                      [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// The key a line sets, if it sets one.
std::optional<std::string_view> KeyOf(std::string_view line) {
    line = Trimmed(line);
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == ';' || line.front() == '#' ||
        equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Trimmed(line.substr(0, equals));
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        m_byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    if (text.empty()) {
        return;
    }
    m_endsWithNewline = text.back() == '\n';
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        m_lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Lines keep a '\r' of their own; new lines take the first line's ending.
    m_crlf = !m_lines.front().empty() && m_lines.front().back() == '\r';
}

std::vector<std::size_t> IniDocument::KeyLines(std::string_view key) const {
    std::vector<std::size_t> found;
    bool topLevel = true;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view line = m_lines[i];
        if (IsSection(line)) {
            topLevel = IsGeneralSection(line);
        } else if (topLevel && KeyOf(line) == key) {
            found.push_back(i);
        }
    }
    return found;
}

std::optional<std::string> IniDocument::Value(std::string_view key) const {
    const std::vector<std::size_t> lines = KeyLines(key);
    if (lines.empty()) {
        return std::nullopt;
    }
    std::string_view line = m_lines[lines.back()];
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return DecodeIniValue(line.substr(line.find('=') + 1));
}

void IniDocument::Insert(std::size_t at, std::vector<std::string> lines) {
    if (at == m_lines.size()) {
        m_endsWithNewline = true;
    }
    for (std::string& line : lines) {
        if (m_crlf) {
            line += '\r';
        }
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

void IniDocument::SetValue(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + EncodeIniValue(value);
    const std::vector<std::size_t> lines = KeyLines(key);
    if (!lines.empty()) {
        m_lines[lines.front()] = line + (m_lines[lines.front()].back() == '\r' ? "\r" : "");
        // A later line would win over this one when the file is read.
        for (auto it = lines.rbegin(); it + 1 != lines.rend(); ++it) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        return;
    }
    const auto general = std::find_if(m_lines.begin(), m_lines.end(), IsGeneralSection);
    const auto firstSection = std::find_if(m_lines.begin(), m_lines.end(), IsSection);
    // Into the [General] section, or among the top-level keys written before any section.
    const bool topKeys = std::any_of(m_lines.begin(), firstSection,
                                     [](const std::string& l) { return KeyOf(l).has_value(); });
    if (general != m_lines.end() || topKeys) {
        const auto begin = general != m_lines.end() ? general + 1 : m_lines.begin();
        const auto end = std::find_if(begin, m_lines.end(), IsSection);
        auto after = end;
        while (after != begin && IsBlank(*(after - 1))) {
            --after;
        }
        Insert(static_cast<std::size_t>(after - m_lines.begin()), {std::move(line)});
        return;
    }
    std::vector<std::string> section = {"[General]", std::move(line)};
    const auto at = static_cast<std::size_t>(firstSection - m_lines.begin());
    if (at < m_lines.size()) {
        section.emplace_back();
    }
    if (at > 0 && !IsBlank(m_lines[at - 1])) {
        section.insert(section.begin(), std::string());
    }
    Insert(at, std::move(section));
}

std::string IniDocument::Text() const {
    std::string text = m_byteOrderMark ? std::string(kByteOrderMark) : std::string();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i];
        if (i + 1 < m_lines.size() || m_endsWithNewline) {
            text += '\n';
        }
    }
    return text;
}

}  // namespace velmora
