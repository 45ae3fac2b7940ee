// Fuzzes reading -listxml: where the answer is cut into parts makes no difference, only the
// machines asked for are kept, and the sets a check depends on can be told of any answer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "ui/listxml_reader.h"

namespace {

using velmora::ListXmlReader;
using velmora::MachineDetailsMap;

const std::set<std::string, std::less<>> kWanted = {"pacman",  "puckman", "galaga",
                                                    "namco51", "a",       "b"};

std::optional<MachineDetailsMap> Read(std::string_view answer, std::size_t partSize) {
    ListXmlReader reader(kWanted);
    for (std::size_t at = 0; at < answer.size(); at += partSize) {
        reader.Feed(answer.substr(at, partSize));
    }
    return reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t partSize = 1 + data[0] % 64;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<MachineDetailsMap> whole = Read(answer, answer.size() + 1);
    FUZZ_CHECK(Read(answer, partSize) == whole);
    if (whole) {
        for (const auto& [name, details] : *whole) {
            FUZZ_CHECK(kWanted.count(name) == 1);
            FUZZ_CHECK(
                std::is_sorted(details.devicesWithRoms.begin(), details.devicesWithRoms.end()));
            const auto sets = velmora::SetsCheckedWith(name, *whole);
            FUZZ_CHECK(!sets || std::count(sets->begin(), sets->end(), name) == 1);
        }
    }
    return 0;
}
