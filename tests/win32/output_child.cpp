// A child that writes what a runner test asks for, on standard output and standard error.
//
//   output_child flood <bytes>   <bytes> bytes of numbered lines, in large writes
//   output_child mix             line ends of every kind and NUL bytes, in several writes
//   output_child late            waits, then writes one line just before it ends
//   output_child both            one line on standard output, one on standard error
//   output_child stdin           reports whether it could read anything from standard input
//   output_child sleep <ms>      writes nothing and ends after <ms> milliseconds
//   output_child wait <event>    writes "released" once the named event is set, or "timed out"
//   output_child grandchild      starts "sleep" on the same output, writes "grandchild <pid>"
//                                and ends while that sleeps on
//   output_child tree            the same, then writes "child <pid>" and sleeps on itself
//   output_child missing         writes a line and ends with status 2, as the emulator does
//                                when a game's files are missing
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Write(HANDLE stream, const std::string& bytes) {
    DWORD written = 0;
    std::size_t done = 0;
    while (done < bytes.size() &&
           ::WriteFile(stream, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                       &written, nullptr)) {
        done += written;
    }
}

std::string FloodText(std::size_t size) {
    std::string text;
    text.reserve(size + 32);
    for (std::size_t line = 0; text.size() < size; ++line) {
        text += "line " + std::to_string(line) + " of the flood\n";
    }
    text.resize(size);
    return text;
}

// Starts this program again as "output_child sleep <ms>" on the same output; its process id.
DWORD StartSleeper(const char* milliseconds) {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    std::string line = std::string("\"") + self + "\" sleep " + milliseconds;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return 0;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (mode == "flood" && argc > 2) {
        Write(out, FloodText(std::strtoul(argv[2], nullptr, 10)));
    } else if (mode == "mix") {
        Write(out, std::string("crlf\r\nlf\ncr\rnul\0gone", 20));
        ::Sleep(50);
        Write(out, "split\r");
        ::Sleep(50);
        Write(out, "\nend");
    } else if (mode == "late") {
        ::Sleep(300);
        Write(out, "written just before the end\n");
    } else if (mode == "both") {
        Write(out, "to standard output\n");
        Write(::GetStdHandle(STD_ERROR_HANDLE), "to standard error\n");
    } else if (mode == "stdin") {
        char byte = 0;
        DWORD read = 0;
        const bool got =
            ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0;
        Write(out, got ? "read input\n" : "no input\n");
    } else if (mode == "sleep" && argc > 2) {
        ::Sleep(std::strtoul(argv[2], nullptr, 10));
    } else if (mode == "wait" && argc > 2) {
        HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
        const bool set = event != nullptr && ::WaitForSingleObject(event, 30000) == WAIT_OBJECT_0;
        Write(out, set ? "released\n" : "timed out\n");
    } else if (mode == "grandchild") {
        Write(out, "grandchild " + std::to_string(StartSleeper("60000")) + "\n");
    } else if (mode == "tree") {
        Write(out, "grandchild " + std::to_string(StartSleeper("600000")) + "\n");
        Write(out, "child " + std::to_string(::GetCurrentProcessId()) + "\n");
        ::Sleep(600000);
    } else if (mode == "missing") {
        Write(out, "pacman.zip NOT FOUND\n");
        return 2;
    } else {
        return 2;
    }
    return 0;
}
