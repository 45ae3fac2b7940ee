// Fuzzes reading the cache files: a line's fields read back as the line they came from, and
// whatever kept answers are read from a text are written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "ui/answer_cache.h"

namespace {

using velmora::CheckedVerdicts;
using velmora::EmulatorIdentity;
using velmora::MachineDetailsMap;

const EmulatorIdentity kEmulator{"/usr/games/mame", 1, 2};
constexpr char kRoms[] = "/roms";

void CheckLine(std::string_view line) {
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return;
    }
    if (const std::optional<std::vector<std::string>> fields = velmora::CacheFields(line)) {
        FUZZ_CHECK(velmora::CacheLine({fields->begin(), fields->end()}) == line);
    }
}

void CheckDetails(std::string_view text) {
    if (const std::optional<MachineDetailsMap> details =
            velmora::ReadDetailsCache(text, kEmulator)) {
        FUZZ_CHECK(velmora::ReadDetailsCache(velmora::DetailsCacheText(kEmulator, *details),
                                             kEmulator) == details);
    }
}

void CheckVerdicts(std::string_view text) {
    const std::optional<CheckedVerdicts> verdicts =
        velmora::ReadVerdictsCache(text, kEmulator, kRoms);
    if (!verdicts) {
        return;
    }
    // Each set's check looks at the set alone, so what was seen of it decides whether it is kept.
    MachineDetailsMap details;
    for (const auto& each : *verdicts) {
        details[each.first];
    }
    const std::optional<CheckedVerdicts> again = velmora::ReadVerdictsCache(
        velmora::VerdictsCacheText(kEmulator, kRoms, *verdicts, details), kEmulator, kRoms);
    FUZZ_CHECK(again.has_value());
    for (const auto& [set, checked] : *verdicts) {
        const auto found = again->find(set);
        FUZZ_CHECK((found != again->end()) == checked.seen->Find(set).has_value());
        if (found != again->end()) {
            FUZZ_CHECK(found->second.verdict == checked.verdict);
            FUZZ_CHECK(found->second.seen->Find(set) == checked.seen->Find(set));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            CheckLine(text);
            break;
        case 1:
            CheckDetails(text);
            break;
        default:
            CheckVerdicts(text);
            break;
    }
    if (const std::optional<std::string> names = velmora::ReadNamesCache(text, kEmulator)) {
        FUZZ_CHECK(velmora::ReadNamesCache(velmora::NamesCacheText(kEmulator, *names), kEmulator) ==
                   names);
    }
    return 0;
}
