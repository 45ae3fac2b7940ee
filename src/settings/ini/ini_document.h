// The text of an INI file, of which only the top-level values are read or changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Top-level values are the key lines before the first section and those of a [General]
// section, as QSettings keeps them. Every other byte of the file, other sections, comments and
// lines that are not key lines included, stays exactly as it was.
class IniDocument {
public:
    explicit IniDocument(std::string_view text = {});

    // The value of the last line that sets key; nothing when none does.
    std::optional<std::string> Value(std::string_view key) const;
    // Rewrites the line that sets key, or adds one to the [General] section, which is made
    // before the first other section when there is none.
    void SetValue(std::string_view key, std::string_view value);
    std::string Text() const;

private:
    // The lines that set key among the top-level values.
    std::vector<std::size_t> KeyLines(std::string_view key) const;
    void Insert(std::size_t at, std::vector<std::string> lines);

    std::vector<std::string> m_lines;  // without their line ends
    bool m_byteOrderMark = false;
    bool m_endsWithNewline = true;
    bool m_crlf = false;
};

}  // namespace velmora
