// Fuzzes the shell line: read the way a POSIX shell reads it, every name is one argument, byte
// for byte, and nothing in it is expanded, run or globbed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "launch/sh_dialect.h"

namespace {

// Bytes that mean nothing to the shell outside quotes, in any locale and in any word.
bool MeansNothing(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("@%+:,./_-").find(c) != std::string_view::npos;
}

// The words of one line as sh reads them, for the quoting the line may use; nothing where the
// shell would expand, run, glob or split something.
std::optional<std::vector<std::string>> ShellWords(std::string_view line) {
    if (line.empty() || line.back() != '\n') {
        return std::nullopt;
    }
    line.remove_suffix(1);
    std::vector<std::string> words;
    std::optional<std::string> word;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == ' ') {
            if (word) {
                words.push_back(std::move(*word));
                word.reset();
            }
            continue;
        }
        std::string& out = word ? *word : word.emplace();
        if (c == '\'') {
            const std::size_t close = line.find('\'', at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            out += line.substr(at + 1, close - at - 1);
            at = close;
        } else if (c == '"') {
            for (++at;; ++at) {
                if (at == line.size() || line[at] == '$' || line[at] == '`') {
                    return std::nullopt;
                }
                if (line[at] == '"') {
                    break;
                }
                if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '\n') {
                    ++at;  // a line continuation, which the shell removes
                    continue;
                }
                if (line[at] == '\\' && at + 1 < line.size() &&
                    std::string_view("$`\"\\").find(line[at + 1]) != std::string_view::npos) {
                    ++at;
                }
                out += line[at];
            }
        } else if (c == '\\' && at + 1 < line.size() && line[at + 1] == '\'') {
            out += line[++at];
        } else if (MeansNothing(c)) {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    if (word) {
        words.push_back(std::move(*word));
    }
    return words;
}

std::string WithoutNul(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '\0') {
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::fuzz::FuzzInput input(data, size);
    // What a name can hold: any byte but NUL.
    velmora::PathSettings settings;
    settings.MamePath = WithoutNul(input.Text());
    settings.RomPath = WithoutNul(input.Text());
    settings.MameOptions = "-window";
    velmora::LaunchRequest request;
    request.gameName = WithoutNul(input.Rest());
    if (settings.MamePath.empty()) {
        return 0;  // nothing is launched without an emulator
    }
    const std::string line = velmora::ShDialect().ScriptText(request, settings);
    std::vector<std::string> expected = {settings.MamePath};
    if (!request.gameName.empty()) {
        expected.push_back(request.gameName);
    }
    expected.insert(expected.end(), {"-rp", settings.RomPath, "-window"});
    FUZZ_CHECK(ShellWords(line) == expected);
    return 0;
}
