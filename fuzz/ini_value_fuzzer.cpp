// Fuzzes one settings value: any bytes read back as they were, also as a line of a file, and
// what is written is one line; any written value reads without harm, the same every time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "settings/ini/ini_document.h"
#include "settings/ini/ini_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::DecodeIniValue;
    using velmora::EncodeIniValue;
    using velmora::IniDocument;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // As a text the program writes.
    const std::string written = EncodeIniValue(bytes);
    FUZZ_CHECK(DecodeIniValue(written) == bytes);
    FUZZ_CHECK(written.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(IniDocument("[General]\nk=" + written + "\n").Value(IniDocument::kGeneral, "k") ==
               bytes);

    // As a value found in a file, written by anyone.
    const std::string read = DecodeIniValue(bytes);
    FUZZ_CHECK(DecodeIniValue(EncodeIniValue(read)) == read);
    return 0;
}
