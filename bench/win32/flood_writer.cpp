// The flood benchmark's stand-in for the emulator: writes the given number of megabytes of
// numbered lines, about as long as those of "mame -listxml", in large writes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    const unsigned long long total = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 50) << 20;
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    std::string block;
    unsigned long long written = 0;
    unsigned long long line = 0;
    while (written < total) {
        block.clear();
        while (block.size() < 64 * 1024) {
            char text[96];
            const int length =
                std::snprintf(text, sizeof text,
                              "\t\t<rom name=\"line%09llu.bin\" size=\"4096\" crc=\"%08llx\"/>\r\n",
                              line, line * 2654435761ULL & 0xFFFFFFFFULL);
            block.append(text, static_cast<std::size_t>(length));
            ++line;
        }
        if (block.size() > total - written) {
            block.resize(static_cast<std::size_t>(total - written));
        }
        DWORD done = 0;
        if (!::WriteFile(out, block.data(), static_cast<DWORD>(block.size()), &done, nullptr)) {
            return 1;
        }
        written += done;
    }
    return 0;
}
