// Fuzzes the settings file's text: reading it back gives the same bytes, a value that is set
// reads back, nothing else changes value, and every line the program does not own is kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "settings/ini/ini_blanks.h"
#include "settings/ini/ini_document.h"
#include "settings/ini/ini_value.h"

namespace {

using velmora::IniDocument;

constexpr std::string_view kSections[] = {"General", "general", "Other", "View"};
constexpr std::string_view kKeys[] = {"RomPath", "MamePath", "k"};
constexpr std::string_view kValues[] = {"/new", "", "a,b;c=d \"q\"", "\x01\xff\n@"};

// Lines with their line ends, as a file holds them.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t stop = text.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            lines.emplace_back(text.substr(at));
            break;
        }
        stop += text.substr(stop, 2) == "\r\n" ? 2 : 1;
        lines.emplace_back(text.substr(at, stop - at));
        at = stop;
    }
    return lines;
}

std::string_view WithoutEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// A line that may set key, in whatever section: the only kind a change may remove.
bool MaySetKey(std::string_view line, std::string_view key) {
    line = velmora::Trimmed(WithoutEnd(line));
    if (line.substr(0, key.size()) != key) {
        return false;
    }
    line = velmora::Trimmed(line.substr(key.size()));
    return !line.empty() && line.front() == '=';
}

// Every line of before is in after, in order, unless it may set key; after adds only the
// value's own line, the section's header and blank lines. A last line may gain a line end.
void CheckLinesKept(std::string_view before, std::string_view after, std::string_view section,
                    std::string_view key, const std::string& ownLine) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool mark = before.substr(0, 3) == kByteOrderMark;
    FUZZ_CHECK((after.substr(0, 3) == kByteOrderMark) == mark);
    if (mark) {
        before.remove_prefix(3);
        after.remove_prefix(3);
    }
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    const auto same = [&](std::size_t i, std::size_t j) {
        return a[i] == b[j] || (i + 1 == a.size() && WithoutEnd(a[i]) == a[i] &&
                                WithoutEnd(b[j]) == a[i]);
    };
    // The common run of lines the way diff finds it, where keeping a line that cannot set key
    // outweighs keeping any number of lines that may.
    const auto weight = [&](std::size_t i) -> std::uint64_t {
        return MaySetKey(a[i], key) ? 1 : std::uint64_t(1) << 32;
    };
    const std::size_t width = b.size() + 1;
    std::vector<std::uint64_t> table((a.size() + 1) * width);
    const auto longest = [&](std::size_t i, std::size_t j) -> std::uint64_t& {
        return table[i * width + j];
    };
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            longest(i, j) = std::max(longest(i + 1, j), longest(i, j + 1));
            if (same(i, j)) {
                longest(i, j) = std::max(longest(i, j), longest(i + 1, j + 1) + weight(i));
            }
        }
    }
    const std::string header = "[" + std::string(section) + "]";
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && same(i, j) &&
            longest(i, j) == longest(i + 1, j + 1) + weight(i)) {
            ++i;
            ++j;
        } else if (j == b.size() || (i < a.size() && longest(i + 1, j) >= longest(i, j + 1))) {
            FUZZ_CHECK(MaySetKey(a[i], key));
            ++i;
        } else {
            const std::string_view added = WithoutEnd(b[j]);
            FUZZ_CHECK(added == ownLine || added == header || velmora::Trimmed(added).empty());
            ++j;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const IniDocument original(text);
    FUZZ_CHECK(original.Text() == text);

    // Two changes an input: which ones depends on the input, so that all of them get tried.
    const std::size_t pick = size;
    for (const std::string_view section : {kSections[pick % 2 == 0 ? 0 : 3], kSections[2]}) {
        const std::string_view key = kKeys[(pick / 2) % 3];
        const std::string_view value = kValues[(pick / 6) % 4];
        IniDocument changed(text);
        changed.SetValue(section, key, value);
        const std::string after = changed.Text();
        const IniDocument reread(after);
        FUZZ_CHECK(reread.Value(section, key) == std::optional<std::string>(value));
        FUZZ_CHECK(reread.Text() == after);

        // Setting the same value again changes nothing.
        IniDocument again(after);
        again.SetValue(section, key, value);
        FUZZ_CHECK(again.Text() == after);

        // No other value changes.
        for (const std::string_view otherSection : kSections) {
            for (const std::string_view otherKey : kKeys) {
                const bool same = otherKey == key && (otherSection == section ||
                                                      (IniDocument::IsGeneral(otherSection) &&
                                                       IniDocument::IsGeneral(section)));
                if (!same) {
                    FUZZ_CHECK(reread.Value(otherSection, otherKey) ==
                               original.Value(otherSection, otherKey));
                }
            }
        }
        CheckLinesKept(text, after, section, key,
                       std::string(key) + "=" + velmora::EncodeIniValue(value));
    }
    return 0;
}
