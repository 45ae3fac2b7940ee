// Fuzzes reading "mame -listfull": any answer is read without harm, and a list made of known
// machines gives back each one's full name, whatever bytes it holds and whatever line ends.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "text/code_page.h"
#include "ui/game_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::GameCatalogue;
    const velmora::LocaleCodePage codePage;

    // Anything at all, as an emulator that answers something else would.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    if (const std::optional<GameCatalogue> any = GameCatalogue::Parse(raw)) {
        (void)any->FullNameOf(raw.substr(0, 16), codePage);
    }

    // A list of machines: short names of small letters, digits and '_', full names of any
    // bytes but a line end, each machine's first line the one that counts.
    velmora::fuzz::FuzzInput input(data, size);
    const std::string lineEnd = input.Byte() % 2 == 0 ? "\n" : "\r\n";
    std::string list = "Name:             Description:" + lineEnd;
    std::map<std::string, std::string> machines;
    while (true) {
        std::string name;
        for (const char c : input.Text()) {
            constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789_";
            name += kNameCharacters[static_cast<unsigned char>(c) % (sizeof kNameCharacters - 1)];
        }
        std::string fullName(input.Text());
        if (name.empty()) {
            break;
        }
        for (char& c : fullName) {
            c = c == '\n' ? ' ' : c;
        }
        list += name + std::string(1 + name.size() % 8, ' ') + "\"" + fullName + "\"" + lineEnd;
        machines.emplace(name, fullName);
    }
    const std::optional<GameCatalogue> catalogue = GameCatalogue::Parse(list);
    FUZZ_CHECK(catalogue.has_value());
    FUZZ_CHECK(catalogue->Size() == machines.size());
    for (const auto& [name, fullName] : machines) {
        FUZZ_CHECK(catalogue->FullNameOf(name + ".zip", codePage) == fullName);
        FUZZ_CHECK(catalogue->FullNameOf(name, codePage) == fullName);
    }
    FUZZ_CHECK(catalogue->FullNameOf("not a machine.zip", codePage).empty());
    return 0;
}
