// Fuzzes the rewriting of the emulator's output: every line end becomes one line break, NUL
// bytes go and every other byte stays, however the output is cut into chunks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "launch/output_normaliser.h"

namespace {

// The rule, one byte at a time: CR LF, a lone CR and a lone LF are each one break; a NUL is
// left out and does not part a CR from its LF.
std::string Model(std::string_view output, std::string_view lineBreak) {
    std::string text;
    bool afterCarriageReturn = false;
    for (const char c : output) {
        if (c == '\0') {
            continue;
        }
        if (c == '\r' || (c == '\n' && !afterCarriageReturn)) {
            text += lineBreak;
        } else if (c != '\n') {
            text += c;
        }
        afterCarriageReturn = c == '\r';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::fuzz::FuzzInput input(data, size);
    constexpr std::string_view kBreaks[] = {"\r\n", "\n", "", "<br>"};
    const std::string_view lineBreak = kBreaks[input.Byte() % 4];
    std::vector<std::size_t> cuts;
    for (std::uint8_t count = input.Byte() % 8; count > 0; --count) {
        cuts.push_back(input.Byte());
    }
    const std::string_view output = input.Rest();

    velmora::OutputNormaliser whole(lineBreak);
    std::string once;
    whole.Normalise(output, once);
    FUZZ_CHECK(once == Model(output, lineBreak));

    // In chunks, each into a buffer of exactly the size the normaliser asks for.
    velmora::OutputNormaliser chunked(lineBreak);
    std::string pieces;
    std::string_view rest = output;
    for (std::size_t cut : cuts) {
        const std::string_view chunk = rest.substr(0, cut);
        std::vector<char> buffer(chunked.MaxOutput(chunk.size()));
        const std::size_t wrote = chunked.Normalise(chunk, buffer.data());
        FUZZ_CHECK(wrote <= buffer.size());
        pieces.append(buffer.data(), wrote);
        rest.remove_prefix(chunk.size());
    }
    chunked.Normalise(rest, pieces);
    FUZZ_CHECK(pieces == once);
    return 0;
}
