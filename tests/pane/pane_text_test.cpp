// The pane's text store finds every line by number and position, however the text arrived.
#include "platform/pane/pane_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Where each line of text starts, found the plain way.
std::vector<std::size_t> LineStarts(const std::string& text) {
    // Starting at 0 gives even empty text one line, and a break at i starts a line at i+1, a final
    // break included: "a\nb" gives {0,2}, "\n" gives {0,1}.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            starts.push_back(i + 1);
        }
    }
    return starts;
}

std::string Lines(std::size_t count, const std::function<std::size_t(std::size_t)>& length) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Line i is length(i) copies of a letter cycling from 'a' to 'z'; every line ends with a
        // break, so LineStarts finds count+1 lines, the last empty.
        text.append(length(i), static_cast<char>('a' + i % 26));
        text += '\n';
    }
    return text;
}

// Checks every line and a spread of positions against the plain answer.
void ExpectSameLines(const PaneText& pane, const std::string& text) {
    const std::vector<std::size_t> starts = LineStarts(text);
    ASSERT_EQ(pane.Size(), text.size());
    ASSERT_EQ(pane.All(), text);
    ASSERT_EQ(pane.LineCount(), starts.size());
    const auto end = [&](std::size_t i) {
        // end(i) is where line i stops before its break: one before the next start, or the text
        // size for the last line; for "a\nb", end(0)=1 and end(1)=3.
        return i + 1 < starts.size() ? starts[i + 1] - 1 : text.size();
    };

    std::vector<std::size_t> order(starts.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::vector<std::size_t> backwards(order.rbegin(), order.rend());
    std::vector<std::size_t> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    shuffled.resize(std::min<std::size_t>(shuffled.size(), 20000));
    // The same lines are looked up forwards, backwards and in a fixed-seed shuffle capped at
    // 20000, so no answer can depend on which line was asked before.
    for (const auto* lookups : {&order, &backwards, &shuffled}) {
        for (const std::size_t i : *lookups) {
            ASSERT_EQ(pane.LineStart(i), starts[i]) << "line " << i;
            ASSERT_EQ(pane.Line(i), std::string_view(text).substr(starts[i], end(i) - starts[i]))
                << "line " << i;
        }
    }

    // Positions at and past the end, then start, middle and end of a spread of lines (every line
    // when there are fewer than 5000), then up to 5000 random ones.
    std::vector<std::size_t> positions{text.size(), text.size() + 5};
    for (std::size_t i = 0; i < starts.size(); i += 1 + starts.size() / 5000) {
        positions.insert(positions.end(), {starts[i], (starts[i] + end(i)) / 2, end(i)});
    }
    std::mt19937 random(11);
    for (int i = 0; i < 5000 && !text.empty(); ++i) {
        positions.push_back(random() % text.size());
    }
    for (const std::size_t position : positions) {
        const std::size_t expected =
            std::upper_bound(starts.begin(), starts.end(), position) - starts.begin() - 1;
        ASSERT_EQ(pane.LineOf(position), expected) << "position " << position;
    }

    std::size_t longest = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // Only a strictly longer line replaces the candidate, so among equally long lines the
        // first is expected.
        if (end(i) - starts[i] > end(longest) - starts[longest]) {
            longest = i;
        }
    }
    EXPECT_EQ(pane.LongestLine(), end(longest) - starts[longest]);
    EXPECT_EQ(pane.LongestLineIndex(), longest);
}

struct TextCase {
    const char* name;
    std::string text;
};

std::vector<TextCase> TextCases() {
    std::mt19937 random(3);
    return {
        {"empty", ""},
        {"one line without a break", "no break"},
        {"a lone break", "\n"},
        {"many empty lines", std::string(300000, '\n')},
        {"many empty lines then text", std::string(1000, '\n') + "end"},
        {"short lines of mixed lengths", Lines(40000, [&](std::size_t) { return random() % 120; })},
        {"lines longer than the stored spacing",
         Lines(40, [](std::size_t i) { return i % 3 == 0 ? 150000 : i; })},
        {"one very long line among empty ones",
         std::string(700, '\n') + std::string(400000, 'x') + std::string(700, '\n')},
        // Every byte value, often the ones next to a line break's, at every place in a word.
        {"any bytes",
         [&] {
             // About a quarter of the bytes are breaks, a quarter a break with one bit flipped,
             // and the rest any byte.
             std::string text(200000, '\0');
             for (char& c : text) {
                 const unsigned pick = random() % 8;
                 c = static_cast<char>(pick < 2   ? '\n'
                                       : pick < 4 ? '\n' ^ (1u << (random() % 8))
                                                  : random() % 256);
             }
             return text;
         }()},
    };
}

TEST(PaneTextTest, FindsEveryLineHoweverTheTextArrived) {
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.name);
        // 8191-byte pieces split lines mid-way, while 2^30 is longer than any case, so it sends
        // the text as one piece.
        for (const std::size_t piece : {std::size_t{8191}, std::size_t{1} << 30}) {
            SCOPED_TRACE("pieces of " + std::to_string(piece));
            PaneText pane;
            for (std::size_t at = 0; at < c.text.size(); at += piece) {
                pane.Append(std::string_view(c.text).substr(at, piece));
            }
            ExpectSameLines(pane, c.text);
        }
    }
}

TEST(PaneTextTest, FindsEveryLineAfterMoreArrives) {
    const std::string text = Lines(3000, [](std::size_t i) { return i % 7; });
    for (const std::string& more :
         {std::string(600, '\n'), std::string("joined"), std::string(100000, 'y') + "\nlast"}) {
        PaneText pane;
        pane.Append(text);
        // A line found before the text grew is asked for first after it.
        const std::size_t found = pane.LineCount() / 2;
        const std::size_t start = pane.LineStart(found);
        pane.Append(more);
        EXPECT_EQ(pane.LineStart(found), start);
        ExpectSameLines(pane, text + more);
    }
}

TEST(PaneTextTest, ClearLeavesOneEmptyLine) {
    PaneText pane;
    pane.Append(std::string(1000, '\n') + "text");
    // A lookup before Clear leaves state that Clear must drop for the empty text to check out.
    pane.LineStart(900);
    pane.Clear();
    ExpectSameLines(pane, "");
    pane.Append("a\nb");
    ExpectSameLines(pane, "a\nb");
}

}  // namespace
}  // namespace velmora::testing
