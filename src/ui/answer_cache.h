// The emulator's answers as they are kept between runs: what keys them, what they hold, and
// when a kept verdict is still current.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "ui/machine_details.h"
#include "ui/rom_verdict.h"

namespace velmora {

// Which emulator answered: a different binary may answer differently.
struct EmulatorIdentity {
    std::string path;  // resolved: no symbolic links, absolute
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const EmulatorIdentity& other) const {
        return path == other.path && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const EmulatorIdentity& other) const { return !(*this == other); }
};

// A file of the ROM folder as it was when listed.
struct FileStamp {
    std::string name;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
};

// The files of a ROM folder by the set each one holds, as a verdict depends on them. A stamp
// is what a set's files look like: their names, sizes and modification times (several files
// may hold one set: pacman.zip and PACMAN.7z); a set the folder lacks has an empty stamp.
class FolderStamps {
public:
    using Stamps = std::map<std::string, std::string, std::less<>>;

    // The whole folder as listed.
    FolderStamps(const std::vector<FileStamp>& files, const CodePage& codePage);
    // Only the sets named, as kept with a verdict.
    explicit FolderStamps(Stamps sets) : m_sets(std::move(sets)), m_whole(false) {}

    // The stamp of set; nothing when these stamps do not cover it.
    std::optional<std::string> Find(std::string_view set) const;
    // Whether these are the whole folder's stamps, not only some sets'.
    bool IsWhole() const { return m_whole; }
    const Stamps& Sets() const { return m_sets; }

private:
    Stamps m_sets;
    bool m_whole = true;
};

// A verdict together with what the folder looked like when the emulator gave it.
struct CheckedVerdict {
    RomVerdict verdict;
    // Shared by all verdicts of one check; read from the cache, only the sets it depends on.
    std::shared_ptr<const FolderStamps> seen;
};

// Whether the verdict on set still holds for the folder as it is now: none of the sets its
// check looks at has changed. When details cannot tell which sets those are, any change of
// the folder's sets counts.
bool IsCurrent(std::string_view set, const CheckedVerdict& checked, const FolderStamps& now,
               const MachineDetailsMap& details);

// The three kept answers. Each text names its key; read back with another key, or broken in
// any way, it gives nothing.
std::string NamesCacheText(const EmulatorIdentity& emulator, std::string_view listFull);
std::optional<std::string> ReadNamesCache(std::string_view text, const EmulatorIdentity& emulator);

std::string DetailsCacheText(const EmulatorIdentity& emulator, const MachineDetailsMap& details);
std::optional<MachineDetailsMap> ReadDetailsCache(std::string_view text,
                                                  const EmulatorIdentity& emulator);

using CheckedVerdicts = std::map<std::string, CheckedVerdict, std::less<>>;

// Only verdicts whose sets details tells in full are kept.
std::string VerdictsCacheText(const EmulatorIdentity& emulator, std::string_view romPath,
                              const CheckedVerdicts& verdicts, const MachineDetailsMap& details);
std::optional<CheckedVerdicts> ReadVerdictsCache(std::string_view text,
                                                 const EmulatorIdentity& emulator,
                                                 std::string_view romPath);

// One line of a cache file: fields between tabs, with backslash, tab, line feed and carriage
// return written as \\, \t, \n and \r.
std::string CacheLine(const std::vector<std::string_view>& fields);
std::optional<std::vector<std::string>> CacheFields(std::string_view line);

}  // namespace velmora
