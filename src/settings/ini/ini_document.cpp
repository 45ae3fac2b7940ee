// Line by line, as QSettings reads a file, keeping every line's own bytes and line end.
#include "settings/ini/ini_document.h"

#include <algorithm>

#include "settings/ini/ini_blanks.h"
#include "settings/ini/ini_value.h"

namespace velmora {
namespace {

// Three bytes a text may begin with; the constructor strips them and Text puts them back, so a
// file keeps or lacks them as it did.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The section a line begins, if it begins one: its name runs to the first ']', or to the end
// of a line that has none.
std::optional<std::string_view> SectionOf(std::string_view line) {
    // Blanks before '[' and around the name are ignored: "  [ Paths ]" gives "Paths", and "[Paths"
    // with no ']' gives "Paths" too, since find yields npos and substr takes the rest.
    line = Trimmed(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    const std::string_view name = Trimmed(line.substr(0, line.find(']')));
    // Any spelling of General comes back as kGeneral, so callers compare one name.
    return IniDocument::IsGeneral(name) ? IniDocument::kGeneral : name;
}

bool SameSection(std::string_view a, std::string_view b) {
    // Names compare byte for byte, so [Paths] and [paths] are two sections, while [general] and
    // [GENERAL] are one.
    return a == b || (IniDocument::IsGeneral(a) && IniDocument::IsGeneral(b));
}

// The key a line sets, if it sets one.
std::optional<std::string_view> KeyOf(std::string_view line) {
    line = Trimmed(line);
    const std::size_t equals = line.find('=');
    // Comments, section lines and lines without '=' set nothing; a line such as "=x" passes and
    // yields an empty key.
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[' ||
        equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Trimmed(line.substr(0, equals));
}

std::string ValueOf(std::string_view line) {
    // Called only on lines KeyOf accepted, so an '=' is there; the value is everything after the
    // first one, so "a=b=c" gives "b=c", which DecodeIniValue keeps as shown because of its
    // unquoted '='.
    return DecodeIniValue(line.substr(line.find('=') + 1));
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

}  // namespace

// Equal length first, then each byte lowered against the small spelling: "GENERAL" matches,
// "Generals" does not.
bool IniDocument::IsGeneral(std::string_view section) {
    constexpr std::string_view kLower = "general";
    return section.size() == kLower.size() &&
           std::equal(section.begin(), section.end(), kLower.begin(),
                      [](char a, char b) { return AsciiLower(a) == b; });
}

IniDocument::IniDocument(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        m_byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    for (std::size_t at = 0; at < text.size();) {
        // Each line ends at its first CR or LF, and a CR directly followed by LF is one two-byte
        // end: "a\r\rb" becomes "a" and "" each ending in CR, then "b" with no end.
        const std::size_t stop = text.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            m_lines.push_back({std::string(text.substr(at)), {}});
            break;
        }
        const std::size_t endLength = text.substr(stop, 2) == "\r\n" ? 2 : 1;
        m_lines.push_back(
            {std::string(text.substr(at, stop - at)), std::string(text.substr(stop, endLength))});
        at = stop + endLength;
    }
    // A text of one unterminated line, or an empty one, keeps the default LF for lines added
    // later.
    if (!m_lines.empty() && !m_lines.front().end.empty()) {
        m_lineEnd = m_lines.front().end;
    }
}

std::vector<IniDocument::Span> IniDocument::SpansOf(std::string_view section) const {
    std::vector<Span> spans;
    // The keys before the first section belong to General.
    bool inside = IsGeneral(section);
    if (inside) {
        spans.push_back({0, 0});
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const std::optional<std::string_view> name = SectionOf(m_lines[i].text)) {
            if (inside) {
                spans.back().end = i;
            }
            inside = SameSection(*name, section);
            if (inside) {
                spans.push_back({i + 1, i + 1});
            }
        }
    }
    if (inside) {
        spans.back().end = m_lines.size();
    }
    return spans;
}

std::vector<std::size_t> IniDocument::KeyLines(std::string_view section,
                                               std::string_view key) const {
    std::vector<std::size_t> found;
    for (const Span& span : SpansOf(section)) {
        for (std::size_t i = span.begin; i < span.end; ++i) {
            if (KeyOf(m_lines[i].text) == key) {
                found.push_back(i);
            }
        }
    }
    return found;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const std::vector<std::size_t> lines = KeyLines(section, key);
    if (lines.empty()) {
        return std::nullopt;
    }
    // The last matching line holds the value, which is why SetValue removes the later ones.
    return ValueOf(m_lines[lines.back()].text);
}

std::vector<std::pair<std::string, std::string>> IniDocument::Values(
    std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const Span& span : SpansOf(section)) {
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const std::optional<std::string_view> key = KeyOf(m_lines[i].text);
            if (!key) {
                continue;
            }
            // A repeated key keeps the place of its first line and takes the value of its last:
            // "a=1", "b=2", "a=3" give (a,3), (b,2).
            const auto known = std::find_if(values.begin(), values.end(),
                                            [&](const auto& pair) { return pair.first == *key; });
            if (known != values.end()) {
                known->second = ValueOf(m_lines[i].text);
            } else {
                values.emplace_back(std::string(*key), ValueOf(m_lines[i].text));
            }
        }
    }
    return values;
}

void IniDocument::Insert(std::size_t at, const std::vector<std::string>& texts) {
    // Appending after a last line that has no line end first gives it the text's line end;
    // otherwise the new line would run on from it.
    if (at == m_lines.size() && at > 0 && m_lines.back().end.empty()) {
        m_lines.back().end = m_lineEnd;
    }
    // New lines end as the line before them: a blank line's LF after a lone CR would
    // otherwise make the two one CR LF, and the blank line would be gone.
    const std::string end = at > 0 ? m_lines[at - 1].end : m_lineEnd;
    std::vector<Line> lines;
    for (const std::string& text : texts) {
        lines.push_back({text, end});
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + EncodeIniValue(value);
    const std::vector<std::size_t> lines = KeyLines(section, key);
    // The first line is rewritten in place so the key keeps its position; the others are erased
    // from the back so the indexes still to be erased stay valid.
    if (!lines.empty()) {
        m_lines[lines.front()].text = std::move(line);
        for (auto it = lines.rbegin(); it + 1 != lines.rend(); ++it) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        return;
    }
    const std::vector<Span> spans = SpansOf(section);
    // General goes into its first [General] section, else among the keys before any section.
    const bool general = IsGeneral(section);
    const auto keyLine = [this](const Span& span) {
        return std::any_of(m_lines.begin() + static_cast<std::ptrdiff_t>(span.begin),
                           m_lines.begin() + static_cast<std::ptrdiff_t>(span.end),
                           [](const Line& l) { return KeyOf(l.text).has_value(); });
    };
    const Span* into = nullptr;
    // spans[1] is General's first bracketed section, because General's first span is always the
    // lines before any header.
    if (general && spans.size() > 1) {
        into = &spans[1];
    } else if (!spans.empty() && (!general || keyLine(spans.front()))) {
        into = &spans.front();
    }
    if (into != nullptr) {
        std::size_t at = into->end;
        // Backing over trailing blank lines puts the new key right after the section's last line
        // of text, keeping the blank lines that part it from the next section.
        while (at > into->begin && IsBlank(m_lines[at - 1].text)) {
            --at;
        }
        Insert(at, {std::move(line)});
        return;
    }
    // A missing General goes just before the first header, where its leading span ends; any other
    // missing section goes at the end of the text.
    const std::size_t at = general ? spans.front().end : m_lines.size();
    std::vector<std::string> texts = {"[" + std::string(general ? kGeneral : section) + "]",
                                      std::move(line)};
    // A blank line parts the new section from one that follows it.
    if (at < m_lines.size()) {
        texts.emplace_back();
    }
    // A blank line goes before the header as well, unless the line above is already blank or there
    // is none.
    if (at > 0 && !IsBlank(m_lines[at - 1].text)) {
        texts.insert(texts.begin(), std::string());
    }
    Insert(at, texts);
}

std::string IniDocument::Text() const {
    std::string text = m_byteOrderMark ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : m_lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}

}  // namespace velmora
