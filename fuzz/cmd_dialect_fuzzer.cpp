// Fuzzes the batch line: read the way cmd.exe reads a batch file and then the emulator its
// command line, every name Windows allows is one argument, byte for byte, and nothing in it is
// expanded or run; in a single-byte code page and in Shift-JIS, whose trail bytes include the
// backslash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "launch/cmd_dialect.h"
#include "text/code_page.h"

namespace {

using velmora::CodePage;

bool NoLeadByte(unsigned char) {
    return false;
}

// A trail byte that Shift-JIS allows after a lead byte.
bool IsShiftJisTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// What a Windows file name may hold, as whole characters of the code page; a folder path may
// also hold '\' and ':'.
std::string WindowsName(std::string_view text, bool path, const CodePage& codePage) {
    std::string out;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        length = codePage.CharLength(text, at);
        if (length == 2) {
            if (IsShiftJisTrailByte(static_cast<unsigned char>(text[at + 1]))) {
                out += text.substr(at, 2);
            }
            continue;
        }
        const char c = text[at];
        const bool forbidden = static_cast<unsigned char>(c) < 0x20 ||
                               std::string_view("<>\"|?*").find(c) != std::string_view::npos ||
                               (!path && (c == '\\' || c == '/' || c == ':'));
        if (!forbidden) {
            out += c;
        }
    }
    // A lead byte without its trail byte is no character at all.
    std::size_t last = 0;
    for (std::size_t at = 0; at < out.size(); at += codePage.CharLength(out, at)) {
        last = at;
    }
    if (last + 1 == out.size() && codePage.CharLength(out + ' ', last) == 2) {
        out.pop_back();
    }
    return out;
}

// The line after cmd.exe has read it from a batch file: "%%" is one per-cent sign; a single
// one would expand a variable or an argument, and outside quotes & | < > ^ ( ) act.
std::optional<std::string> AsCmdReadsIt(std::string_view line, const CodePage& codePage) {
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") {
        return std::nullopt;
    }
    line.remove_suffix(2);
    std::string out;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (codePage.CharLength(line, at) == 2) {
            out += line.substr(at++, 2);
            continue;
        }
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
std::vector<std::string> Arguments(std::string_view line, const CodePage& codePage) {
    std::vector<std::string> arguments;
    std::optional<std::string> argument;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (codePage.CharLength(line, at) == 2) {
            (argument ? *argument : argument.emplace()) += line.substr(at++, 2);
            continue;
        }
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
            while (at + run < line.size() && line[at + run] == '\\' &&
                   codePage.CharLength(line, at + run) == 1) {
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
    const std::uint8_t choices = input.Byte();
    const velmora::DoubleByteCodePage codePage((choices & 1) != 0 ? velmora::IsShiftJisLeadByte
                                                                  : NoLeadByte);
    const velmora::CmdDialect dialect(codePage);
    velmora::LaunchRequest request;
    request.emulatorBaseName = WindowsName(input.Text(), false, codePage);
    request.namesEmulatorFile = (choices & 2) != 0;
    request.emulatorFileName = request.emulatorBaseName + ".exe";
    velmora::PathSettings settings;
    settings.RomPath = WindowsName(input.Text(), true, codePage);
    settings.MameOptions = "-window";
    const std::string folder = WindowsName(input.Text(), true, codePage);
    request.gameName = WindowsName(input.Rest(), false, codePage);
    if (request.emulatorBaseName.empty()) {
        return 0;  // nothing is launched without an emulator
    }
    const std::optional<std::string> read =
        AsCmdReadsIt(dialect.ScriptText(request, settings), codePage);
    FUZZ_CHECK(read.has_value());
    std::vector<std::string> expected = {
        request.namesEmulatorFile ? ".\\" + request.emulatorFileName : request.emulatorBaseName};
    if (!request.gameName.empty()) {
        expected.push_back(request.gameName);
    }
    expected.insert(expected.end(), {"-rp", settings.RomPath, "-window"});
    FUZZ_CHECK(Arguments(*read, codePage) == expected);

    // The command line that starts the batch file keeps its path one word.
    const std::string scriptPath = "C:\\" + folder + "\\mame.bat";
    const std::string commandLine = dialect.ChildCommandLine(scriptPath);
    FUZZ_CHECK(Arguments(commandLine, codePage) == std::vector<std::string>{scriptPath});
    return 0;
}
