// Thousands of random names through the real launch script and the real sh and bash: each
// reaches the emulator stand-in as one argument, byte for byte, in every shell alike.
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launch/sh_dialect.h"
#include "launch_fixture.h"

namespace velmora::testing {
namespace {

constexpr std::uint32_t kSeed = 20240515;
#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every run of the stand-in costs a sanitizer's start; what runs in this
// process, the quoting and the script writer, needs no more names than these to be checked.
constexpr int kNames = 500;
#else
constexpr int kNames = 3000;
#endif
constexpr int kLinesPerScript = 500;

// Random names from the bytes that have hurt shells: controls and newlines, quotes, the
// shell's own marks, dash's internal bytes 0x81-0x88, bytes that are not UTF-8, and UTF-8.
class NameSource {
public:
    std::string Name(bool mayBeEmpty) {
        std::string name;
        const std::size_t length = Below(mayBeEmpty ? 16 : 15) + (mayBeEmpty ? 0 : 1);
        while (name.size() < length) {
            name += Piece();
        }
        return name;
    }

private:
    std::uint32_t Below(std::uint32_t bound) { return m_random() % bound; }

    std::string Piece() {
        static const std::string kMarks = " '\"`\\$;&|<>(){}[]*?~#=!%^,:@+-.";
        switch (Below(8)) {
            case 0:
                return std::string(1, static_cast<char>(1 + Below(31)));  // controls, '\n'
            case 1:
            case 2:
                return std::string(1, kMarks[Below(static_cast<std::uint32_t>(kMarks.size()))]);
            case 3:
                return std::string(1, static_cast<char>(0x81 + Below(8)));  // dash's own
            case 4:
                return std::string(1, static_cast<char>(0x80 + Below(128)));
            case 5:
                return Below(2) == 0 ? "\xc3\xa9" : "\xe6\x97\xa5";
            case 6:
                return "$(touch CANARY)";
            default:
                return std::string(1, static_cast<char>('a' + Below(26)));
        }
    }

    std::mt19937 m_random{kSeed};
};

struct Case {
    PathSettings settings;
    LaunchRequest request;
};

// What the stand-in printed, one run of it after another.
std::vector<std::vector<std::string>> Runs(const std::string& output) {
    std::vector<std::vector<std::string>> runs;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (line.rfind("cwd ", 0) == 0) {
            runs.emplace_back();
        } else if (line.rfind("arg ", 0) == 0 && !runs.empty()) {
            runs.back().push_back(FromHex(line.substr(4)));
        } else {
            runs.emplace_back(std::vector<std::string>{"unexpected output: " + line});
        }
    }
    return runs;
}

std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    ::pclose(pipe);
    return output;
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

class ShellDifferentialTest : public LaunchFixture {};

TEST_F(ShellDifferentialTest, RandomNamesReachTheEmulatorByteForByteInEveryShell) {
    const std::string emulators = root / "emulators";
    MakeDir(emulators, 0755);
    const std::string work = root / "work";
    MakeDir(work, 0755);
    NameSource names;
    std::vector<Case> cases(kNames);
    for (Case& c : cases) {
        std::string file = names.Name(false);
        for (char& byte : file) {
            byte = byte == '/' ? '_' : byte;
        }
        if (file == "." || file == "..") {
            file += "_";
        }
        c.settings.MamePath = emulators + "/" + file;
        if (!Exists(c.settings.MamePath)) {
            ASSERT_EQ(::link(VELMORA_ARGV_ECHO, c.settings.MamePath.c_str()), 0) << Hex(file);
        }
        c.request.gameName = names.Name(false);
        c.settings.RomPath = names.Name(true);
        c.settings.MameOptions = "-window";
    }

    const ShDialect dialect;
    const std::string script = ScriptPath();
    // Each shell, and bash in a UTF-8 locale too, where it reads multibyte characters.
    const std::string shells[] = {"/bin/sh", "bash", "LC_ALL=C.UTF-8 bash"};
    for (std::size_t first = 0; first < cases.size(); first += kLinesPerScript) {
        const std::size_t end = std::min(cases.size(), first + kLinesPerScript);
        std::string text;
        for (std::size_t i = first; i < end; ++i) {
            text += dialect.ScriptText(cases[i].request, cases[i].settings);
        }
        ASSERT_EQ(scriptFile.Write(script, text), ScriptFile::Result::Written);
        for (const std::string& shell : shells) {
            SCOPED_TRACE(shell);
            const auto runs = Runs(Output("cd " + work + " && LC_ALL=C " + shell + " " + script));
            ASSERT_EQ(runs.size(), end - first) << "runs of the emulator";
            for (std::size_t i = first; i < end; ++i) {
                const Case& c = cases[i];
                const std::vector<std::string> expected = {c.settings.MamePath, c.request.gameName,
                                                           "-rp", c.settings.RomPath, "-window"};
                ASSERT_EQ(runs[i - first], expected)
                    << "name " << i << ": emulator " << Hex(c.settings.MamePath) << ", game "
                    << Hex(c.request.gameName) << ", ROM folder " << Hex(c.settings.RomPath);
            }
        }
    }
    EXPECT_EQ(ListTree(work), std::vector<std::string>()) << "a name was run as a command";
}

}  // namespace
}  // namespace velmora::testing
