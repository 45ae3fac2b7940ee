// Building a batch line in which file names stay one argument each, byte for byte.
#include "launch/cmd_dialect.h"

#include <algorithm>
#include <cctype>

namespace velmora {
namespace {

// Characters that make cmd.exe split a word or run something else unless quoted.
constexpr std::string_view kCmdSpecial = " \t&|<>^();,=!\"";
// What cmd.exe splits or acts on in the command line that starts the batch file.
constexpr std::string_view kCommandLineSpecial = " \t&|<>^(),;=!%";
// Where cmd.exe may end the name of a built-in command, as in "echo.x" or "echo+x".
constexpr std::string_view kCommandEnd = ".+[]/\\:";

// cmd.exe's own commands, which it runs in place of a program of the same name, and those of
// Wine's cmd.exe.
constexpr std::string_view kBuiltIns[] = {
    "assoc",  "break", "call",   "cd",     "chdir", "choice",   "cls",      "color", "copy",
    "ctty",   "date",  "del",    "dir",    "dpath", "echo",     "endlocal", "erase", "exit",
    "for",    "ftype", "goto",   "help",   "if",    "keys",     "label",    "md",    "mkdir",
    "mklink", "more",  "move",   "path",   "pause", "popd",     "prompt",   "pushd", "rd",
    "rem",    "ren",   "rename", "rmdir",  "set",   "setlocal", "shift",    "start", "time",
    "title",  "type",  "ver",    "verify", "vol",
};

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool CmdDialect::HoldsAnyOf(std::string_view text, std::string_view characters) const {
    for (std::size_t pos = 0; pos < text.size(); pos += m_codePage.CharLength(text, pos)) {
        if (m_codePage.CharLength(text, pos) == 1 &&
            characters.find(text[pos]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// In a batch file "%%" is one per-cent sign.
std::string CmdDialect::EscapePercent(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
        length = m_codePage.CharLength(text, pos);
        out += text.substr(pos, length);
        if (length == 1 && text[pos] == '%') {
            out += '%';
        }
    }
    return out;
}

// A backslash run before a closing quote would escape it for the emulator's argument parser;
// only backslashes that are characters of their own count.
std::string CmdDialect::Quoted(std::string_view text) const {
    std::size_t trailing = 0;
    for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
        length = m_codePage.CharLength(text, pos);
        trailing = length == 1 && text[pos] == '\\' ? trailing + 1 : 0;
    }
    std::string out = "\"" + EscapePercent(text);
    out.append(trailing, '\\');
    return out + "\"";
}

std::string CmdDialect::Word(std::string_view text) const {
    return HoldsAnyOf(text, kCmdSpecial) ? Quoted(text) : EscapePercent(text);
}

std::string CmdDialect::ScriptText(const LaunchRequest& request,
                                   const PathSettings& settings) const {
    // A path of its own keeps cmd.exe from its built-in commands and its search for programs.
    const std::string emulator = request.namesEmulatorFile ? Word(".\\" + request.emulatorFileName)
                                                           : Word(request.emulatorBaseName);
    return emulator + " " + Word(request.gameName) + " -rp " + Quoted(settings.RomPath) + " " +
           settings.MameOptions + "\r\n";
}

std::string CmdDialect::ChildCommandLine(const std::string& scriptPath) const {
    if (HoldsAnyOf(scriptPath, kCommandLineSpecial)) {
        return "\"" + scriptPath + "\"";
    }
    return scriptPath;
}

bool CmdDialect::NeedsEmulatorFileName(const LaunchRequest& request,
                                       const EmulatorFiles& files) const {
    const std::string& base = request.emulatorBaseName;
    const std::string& fileName = request.emulatorFileName;
    // Only a program cmd.exe finds by its base name, an .exe, can be named by it, and only a
    // name that cannot be read with an extension of its own.
    if (base.empty() || base.size() + 4 != fileName.size() ||
        !SameIgnoringAsciiCase(std::string_view(fileName).substr(base.size()), ".exe") ||
        HoldsAnyOf(base, kCommandEnd) || base.back() == ' ') {
        return true;
    }
    // Unquoted, a built-in command's name runs the command.
    if (!HoldsAnyOf(base, kCmdSpecial) &&
        std::any_of(std::begin(kBuiltIns), std::end(kBuiltIns), [&](std::string_view builtIn) {
            return SameIgnoringAsciiCase(base, builtIn);
        })) {
        return true;
    }
    if (!files.SearchesWorkingFolderFirst()) {
        return true;
    }
    // cmd.exe tries the extensions in order; whatever comes before .exe would run instead.
    std::string folder = request.emulatorDirectory;
    if (folder.empty() || folder.back() != PathSeparator()) {
        folder += PathSeparator();
    }
    if (files.KindOf(folder + base) != EmulatorFiles::Kind::Missing) {
        return true;
    }
    for (const std::string& extension : files.ProgramExtensions()) {
        if (SameIgnoringAsciiCase(extension, ".exe")) {
            return false;
        }
        if (files.KindOf(folder + base + extension) != EmulatorFiles::Kind::Missing) {
            return true;
        }
    }
    return true;  // .exe is not among them: the base name finds nothing
}

}  // namespace velmora
