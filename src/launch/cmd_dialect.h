// The Windows batch-file dialect: "base game -rp "roms" options" run by cmd.exe.
#pragma once

#include "launch/launch_dialect.h"
#include "text/code_page.h"

namespace velmora {

// Every text is walked as characters of codePage, the system's ANSI code page, so that the
// trail byte of a double-byte character is never taken for a backslash, a quote or a blank.
class CmdDialect final : public LaunchDialect {
public:
    explicit CmdDialect(const CodePage& codePage) : m_codePage(codePage) {}

    char PathSeparator() const override { return '\\'; }
    std::string_view ScriptName() const override { return "mame.bat"; }
    std::string ScriptText(const LaunchRequest& request,
                           const PathSettings& settings) const override;
    std::string ChildCommandLine(const std::string& scriptPath) const override;
    // The base name stays when cmd.exe can only find the emulator's own .exe for it: no
    // built-in command of that name, nothing of that name cmd.exe would try first.
    bool NeedsEmulatorFileName(const LaunchRequest& request,
                               const EmulatorFiles& files) const override;
    // cmd.exe reads at most 8,191 characters of a batch line, its carriage return among them,
    // and runs the rest as a line of its own.
    std::size_t LineLimit() const override { return 8190; }

private:
    std::string Word(std::string_view text) const;
    std::string Quoted(std::string_view text) const;
    std::string EscapePercent(std::string_view text) const;
    bool HoldsAnyOf(std::string_view text, std::string_view characters) const;

    const CodePage& m_codePage;
};

}  // namespace velmora
