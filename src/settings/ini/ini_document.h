// The text of an INI file, of which only the values a program sets are changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// Lines are read as QSettings reads them: a line end is LF, CR LF or a lone CR; a line that
// begins with '[' names a section up to its first ']'; ';' or '#' begins a comment; a key line
// holds an '='. The General section is the keys before the first section together with those
// of every [General] section, in any case. Every byte that is not part of a value being set
// stays exactly as it was: other keys and sections, comments, blank lines, lines that are not
// key lines, each line's own line end, and a byte order mark.
class IniDocument {
public:
    static constexpr std::string_view kGeneral = "General";

    explicit IniDocument(std::string_view text = {});

    // Whether a section name names General, in any case.
    static bool IsGeneral(std::string_view section);

    // The value of the last line that sets key in section; nothing when none does.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Every key of section with the value of its last line, in the order of their first lines.
    std::vector<std::pair<std::string, std::string>> Values(std::string_view section) const;
    // Rewrites the first line that sets key in section and removes the later ones, which would
    // win over it; without one, adds a line at the end of the section. A General section that
    // is missing is made before the first other section, any other at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    struct Line {
        std::string text;
        std::string end;  // "\n", "\r\n" or "\r"; empty only on a last line without one
    };
    // Where the lines of a section begin and end, once for each time the section appears.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };

    std::vector<Span> SpansOf(std::string_view section) const;
    // The lines that set key in section.
    std::vector<std::size_t> KeyLines(std::string_view section, std::string_view key) const;
    void Insert(std::size_t at, const std::vector<std::string>& texts);

    std::vector<Line> m_lines;
    bool m_byteOrderMark = false;
    std::string m_lineEnd = "\n";  // the text's first line end, for lines it lacks
};

}  // namespace velmora
