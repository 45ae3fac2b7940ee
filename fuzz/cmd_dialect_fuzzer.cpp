// Fuzzes the batch line: read the way cmd.exe reads a batch file and then the emulator its
// command line, every name Windows allows is one argument, byte for byte, and nothing in it is
// expanded or run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "launch/cmd_dialect.h"

namespace {

// What a Windows file name may hold; a folder path may also hold '\' and ':'.
std::string WindowsName(std::string_view text, bool path) {
    std::string out;
    for (const char c : text) {
        const bool forbidden = static_cast<unsigned char>(c) < 0x20 ||
                               std::string_view("<>\"|?*").find(c) != std::string_view::npos ||
                               (!path && (c == '\\' || c == '/' || c == ':'));
        if (!forbidden) {
            out += c;
        }
    }
    return out;
}

// The line after cmd.exe has read it from a batch file: "%%" is one per-cent sign; a single
// one would expand a variable or an argument, and outside quotes & | < > ^ ( ) act.
std::optional<std::string> AsCmdReadsIt(std::string_view line) {
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") {
        return std::nullopt;
    }
    line.remove_suffix(2);
    std::string out;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '%') {
            if (at + 1 == line.size() || line[at + 1] != '%') {
                return std::nullopt;
            }
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && std::string_view("&|<>^()").find(c) != std::string_view::npos) {
            return std::nullopt;
        }
        out += c;
    }
    return out;
}

// The arguments the C runtime makes of a command line: blanks part them outside quotes; 2n
// backslashes before a quote are n and the quote opens or closes, 2n+1 are n and a quote.
std::vector<std::string> Arguments(std::string_view line) {
    std::vector<std::string> arguments;
    std::optional<std::string> argument;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (argument) {
                arguments.push_back(std::move(*argument));
                argument.reset();
            }
            continue;
        }
        std::string& out = argument ? *argument : argument.emplace();
        if (c == '\\') {
            std::size_t run = 0;
            while (at + run < line.size() && line[at + run] == '\\') {
                ++run;
            }
            at += run - 1;
            if (at + 1 < line.size() && line[at + 1] == '"') {
                out.append(run / 2, '\\');
                if (run % 2 == 1) {
                    out += '"';
                    ++at;
                }
            } else {
                out.append(run, '\\');
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else {
            out += c;
        }
    }
    if (argument) {
        arguments.push_back(std::move(*argument));
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::fuzz::FuzzInput input(data, size);
    velmora::LaunchRequest request;
    request.emulatorBaseName = WindowsName(input.Text(), false);
    velmora::PathSettings settings;
    settings.RomPath = WindowsName(input.Text(), true);
    settings.MameOptions = "-window";
    const std::string folder = WindowsName(input.Text(), true);
    request.gameName = WindowsName(input.Rest(), false);
    if (request.emulatorBaseName.empty()) {
        return 0;  // nothing is launched without an emulator
    }
    const std::optional<std::string> read =
        AsCmdReadsIt(velmora::CmdDialect().ScriptText(request, settings));
    FUZZ_CHECK(read.has_value());
    std::vector<std::string> expected = {request.emulatorBaseName};
    if (!request.gameName.empty()) {
        expected.push_back(request.gameName);
    }
    expected.insert(expected.end(), {"-rp", settings.RomPath, "-window"});
    FUZZ_CHECK(Arguments(*read) == expected);

    // The command line that starts the batch file keeps its path one word.
    const std::string scriptPath = "C:\\" + folder + "\\mame.bat";
    const std::string commandLine = velmora::CmdDialect().ChildCommandLine(scriptPath);
    FUZZ_CHECK(Arguments(commandLine) == std::vector<std::string>{scriptPath});
    return 0;
}
