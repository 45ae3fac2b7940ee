// Each cache text opens with a line naming its kind and a line naming its key; then come the
// answer itself (the emulator's list of names, as it printed it) or one line per record.
// Keys are compared as the lines they are written as, so reading one back parses no number.
#include "ui/answer_cache.h"

#include <algorithm>

namespace velmora {
namespace {

// Each kind has its own heading, so a text of one kind read as another fails at its first line in
// Body.
constexpr std::string_view kNamesHeading = "velmora cache 1 names";
constexpr std::string_view kDetailsHeading = "velmora cache 1 details";
constexpr std::string_view kVerdictsHeading = "velmora cache 1 verdicts";

// The key line names the binary by path, size and modification time as decimal text, escaped by
// CacheLine. A change in any of the three makes every kept text fail to match in Body.
std::string IdentityLine(const EmulatorIdentity& emulator) {
    const std::string size = std::to_string(emulator.size);
    const std::string modified = std::to_string(emulator.modifiedNs);
    return CacheLine({"emulator", emulator.path, size, modified});
}

// Takes the next line off text; nothing when there is none.
std::optional<std::string_view> NextLine(std::string_view& text) {
    // An empty text has no line left; Body reads a missing line as a mismatch.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return std::nullopt;  // every line of a whole cache ends; a cut one is broken
    }
    const std::string_view line = text.substr(0, end);
    // Advancing text past the line feed lets the caller's loop move on. The returned view points
    // into the same buffer, so it lives only as long as the caller's text.
    text.remove_prefix(end + 1);
    return line;
}

// What follows the heading and key lines; nothing when they are not these.
std::optional<std::string_view> Body(std::string_view text, std::string_view heading,
                                     const std::vector<std::string>& keyLines) {
    // An empty optional compares unequal to any string. So text that stops before the heading or a
    // key line gives nothing, as does a key line that differs in any byte.
    if (NextLine(text) != heading) {
        return std::nullopt;
    }
    for (const std::string& key : keyLines) {
        if (NextLine(text) != std::string_view(key)) {
            return std::nullopt;
        }
    }
    // An empty remainder is still a body: a text of heading and keys alone has no records.
    return text;
}

using Fields = std::vector<std::string>;

// The records after the heading and key lines: each line's fields, the first of them kind and
// the second a name, at least `least` fields in all. Nothing when any line is not one.
std::optional<std::vector<Fields>> Records(std::string_view text, std::string_view heading,
                                           const std::vector<std::string>& keyLines,
                                           std::string_view kind, std::size_t least) {
    // Lines are split into fields only once the heading and all key lines have matched.
    std::optional<std::string_view> body = Body(text, heading, keyLines);
    if (!body) {
        return std::nullopt;
    }
    std::vector<Fields> records;
    while (!body->empty()) {
        // The last line must end with a line feed too. Otherwise NextLine gives nothing, fields
        // stays empty and the whole text is refused.
        const std::optional<std::string_view> line = NextLine(*body);
        std::optional<Fields> fields;
        if (line) {
            fields = CacheFields(*line);
        }
        // The count is checked before any indexing, and both callers pass at least six, so fields
        // 0 and 1 exist. One bad line refuses the whole text rather than being skipped.
        if (!fields || fields->size() < least || (*fields)[0] != kind || (*fields)[1].empty()) {
            return std::nullopt;
        }
        records.push_back(std::move(*fields));
    }
    return records;
}

// StateNamed reverses this by trying each state in turn, so a new state needs both a name here and
// a place in that list.
std::string_view StateName(RomVerdict::State state) {
    switch (state) {
        case RomVerdict::State::Runs:
            return "runs";
        case RomVerdict::State::CannotRun:
            return "cannot-run";
        case RomVerdict::State::NotAMachine:
            return "not-a-machine";
    }
    // A value outside the three writes an empty field, which StateNamed then refuses when the
    // cache is read.
    return "";
}

std::optional<RomVerdict::State> StateNamed(std::string_view name) {
    for (auto state :
         {RomVerdict::State::Runs, RomVerdict::State::CannotRun, RomVerdict::State::NotAMachine}) {
        if (StateName(state) == name) {
            return state;
        }
    }
    return std::nullopt;
}

// Only the two texts the writer produces are accepted; anything else, such as true or an empty
// field, refuses the record.
std::optional<bool> Flag(std::string_view text) {
    if (text == "0" || text == "1") {
        return text == "1";
    }
    return std::nullopt;
}

// Reverses JoinLines: a text of a, line feed, line feed gives the two lines a and empty, as
// JoinLines wrote them; an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // With no line feed left, substr with npos takes the rest, so a last line without a line
        // feed is still kept.
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Every line, the last too, ends with a line feed, which keeps an empty last line apart from no
// line at all. For example, {a, empty} becomes a, line feed, line feed.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

// Sorting by name makes each set's stamp list its files in one order, whatever order the listing
// came in. So two listings of unchanged files give equal stamp strings.
FolderStamps::FolderStamps(const std::vector<FileStamp>& files, const CodePage& codePage) {
    std::vector<const FileStamp*> byName;
    byName.reserve(files.size());
    for (const FileStamp& file : files) {
        byName.push_back(&file);
    }
    std::sort(byName.begin(), byName.end(),
              [](const FileStamp* a, const FileStamp* b) { return a->name < b->name; });
    for (const FileStamp* file : byName) {
        // Files that SetNameOf maps to no set are left out; m_whole keeps its default of true.
        if (const std::optional<std::string> set = SetNameOf(file->name, codePage)) {
            // A file name holds no slash, so the triples cannot run into each other.
            m_sets[*set] += file->name + '/' + std::to_string(file->size) + '/' +
                            std::to_string(file->modifiedNs) + '/';
        }
    }
}

std::optional<std::string> FolderStamps::Find(std::string_view set) const {
    const auto found = m_sets.find(set);
    if (found != m_sets.end()) {
        return found->second;
    }
    // A whole listing answers for every set, with an empty stamp for one it lacks, so a set
    // missing both then and now compares equal. Kept stamps answer nothing beyond the sets they
    // name.
    if (m_whole) {
        return std::string();
    }
    return std::nullopt;
}

bool IsCurrent(std::string_view set, const CheckedVerdict& checked, const FolderStamps& now,
               const MachineDetailsMap& details) {
    if (!checked.seen) {
        return false;
    }
    // The very listing the verdict was checked against: nothing can have changed.
    if (checked.seen.get() == &now) {
        return true;
    }
    // Each set the check depends on must have the same stamp then and now. Kept stamps that lack
    // one answer nothing, which differs from the whole listing's answer.
    if (const std::optional<std::vector<std::string>> sets = SetsCheckedWith(set, details)) {
        return std::all_of(sets->begin(), sets->end(), [&](const std::string& each) {
            return checked.seen->Find(each) == now.Find(each);
        });
    }
    // Without details, only two whole listings with identical stamps for every set count as
    // unchanged. Kept stamps are never whole, so a verdict read back is then stale.
    return checked.seen->IsWhole() && now.IsWhole() && checked.seen->Sets() == now.Sets();
}

std::string NamesCacheText(const EmulatorIdentity& emulator, std::string_view listFull) {
    std::string text;
    // Room for the list plus the two key lines. The list goes in unescaped and as printed, since
    // ReadNamesCache hands back everything after the key lines verbatim.
    text.reserve(listFull.size() + 256);
    text += kNamesHeading;
    text += '\n';
    text += IdentityLine(emulator);
    text += '\n';
    text += listFull;
    return text;
}

std::optional<std::string> ReadNamesCache(std::string_view text, const EmulatorIdentity& emulator) {
    const std::optional<std::string_view> body =
        Body(text, kNamesHeading, {IdentityLine(emulator)});
    return body ? std::optional<std::string>(std::string(*body)) : std::nullopt;
}

std::string DetailsCacheText(const EmulatorIdentity& emulator, const MachineDetailsMap& details) {
    std::string text;
    text += kDetailsHeading;
    text += '\n';
    text += IdentityLine(emulator);
    text += '\n';
    for (const auto& [name, machine] : details) {
        // Letters mark only the unusual cases. A runnable machine that is neither BIOS nor device
        // writes an empty field, and a device that cannot run writes dn.
        const std::string flags = std::string(machine.isBios ? "b" : "") +
                                  (machine.isDevice ? "d" : "") + (machine.runnable ? "" : "n");
        // Eight fixed fields, the least ReadDetailsCache accepts; the names of devices with ROMs
        // follow from the ninth field on.
        std::vector<std::string_view> fields = {"machine",
                                                name,
                                                machine.year,
                                                machine.manufacturer,
                                                machine.cloneOf,
                                                machine.romOf,
                                                StatusWord(machine.emulation),
                                                flags};
        for (const std::string& device : machine.devicesWithRoms) {
            fields.push_back(device);
        }
        text += CacheLine(fields);
        text += '\n';
    }
    return text;
}

std::optional<MachineDetailsMap> ReadDetailsCache(std::string_view text,
                                                  const EmulatorIdentity& emulator) {
    std::optional<std::vector<Fields>> records =
        Records(text, kDetailsHeading, {IdentityLine(emulator)}, "machine", 8);
    if (!records) {
        return std::nullopt;
    }
    MachineDetailsMap details;
    for (Fields& record : *records) {
        Fields* fields = &record;
        const std::optional<MachineDetails::Emulation> emulation = StatusNamed((*fields)[6]);
        const std::string& flags = (*fields)[7];
        // An empty flags field is allowed; any letter other than b, d or n refuses the whole text.
        if (!emulation || flags.find_first_not_of("bdn") != std::string::npos) {
            return std::nullopt;
        }
        MachineDetails machine;
        machine.year = std::move((*fields)[2]);
        machine.manufacturer = std::move((*fields)[3]);
        machine.cloneOf = std::move((*fields)[4]);
        machine.romOf = std::move((*fields)[5]);
        machine.emulation = *emulation;
        machine.isBios = flags.find('b') != std::string::npos;
        machine.isDevice = flags.find('d') != std::string::npos;
        machine.runnable = flags.find('n') == std::string::npos;
        // Everything from the ninth field on is a device name, possibly none.
        machine.devicesWithRoms.assign(std::make_move_iterator(fields->begin() + 8),
                                       std::make_move_iterator(fields->end()));
        // The name is moved out last, since the lines before still read other fields of the
        // record. A name repeated in the text keeps its later record.
        details[std::move((*fields)[1])] = std::move(machine);
    }
    return details;
}

std::string VerdictsCacheText(const EmulatorIdentity& emulator, std::string_view romPath,
                              const CheckedVerdicts& verdicts, const MachineDetailsMap& details) {
    std::string text;
    text += kVerdictsHeading;
    text += '\n';
    text += IdentityLine(emulator);
    text += '\n';
    // A second key line, so verdicts read back against another ROM path are refused.
    text += CacheLine({"rompath", romPath});
    text += '\n';
    for (const auto& [set, checked] : verdicts) {
        const std::optional<std::vector<std::string>> sets = SetsCheckedWith(set, details);
        // A verdict is dropped when details cannot name the sets it depends on, or when it has no
        // stamps.
        if (!sets || !checked.seen) {
            continue;
        }
        std::vector<std::string> stamps;
        for (const std::string& each : *sets) {
            // A set its stamps do not cover ends the loop early, leaving stamps shorter than sets;
            // the size check below then drops the verdict.
            std::optional<std::string> stamp = checked.seen->Find(each);
            if (!stamp) {
                break;
            }
            stamps.push_back(std::move(*stamp));
        }
        if (stamps.size() != sets->size()) {
            continue;
        }
        const RomVerdict& verdict = checked.verdict;
        // The report lines become one field; CacheLine escapes their line feeds so the record
        // stays on one line.
        const std::string lines = JoinLines(verdict.lines);
        // The fields are kind, set, state, best flag, parent and lines, then a name and stamp pair
        // for each set depended on. A verdict depending on two sets writes ten fields.
        std::vector<std::string_view> fields = {
            "verdict",      set,  StateName(verdict.state), verdict.bestAvailable ? "1" : "0",
            verdict.parent, lines};
        for (std::size_t i = 0; i < sets->size(); ++i) {
            fields.push_back((*sets)[i]);
            fields.push_back(stamps[i]);
        }
        text += CacheLine(fields);
        text += '\n';
    }
    return text;
}

std::optional<CheckedVerdicts> ReadVerdictsCache(std::string_view text,
                                                 const EmulatorIdentity& emulator,
                                                 std::string_view romPath) {
    std::optional<std::vector<Fields>> records =
        Records(text, kVerdictsHeading, {IdentityLine(emulator), CacheLine({"rompath", romPath})},
                "verdict", 6);
    if (!records) {
        return std::nullopt;
    }
    CheckedVerdicts verdicts;
    for (Fields& record : *records) {
        Fields* fields = &record;
        // Six fixed fields plus pairs make an even count; an odd count is a name without its
        // stamp.
        if (fields->size() % 2 != 0) {
            return std::nullopt;
        }
        const std::optional<RomVerdict::State> state = StateNamed((*fields)[2]);
        const std::optional<bool> best = Flag((*fields)[3]);
        if (!state || !best) {
            return std::nullopt;
        }
        FolderStamps::Stamps seen;
        for (std::size_t i = 6; i < fields->size(); i += 2) {
            seen[std::move((*fields)[i])] = std::move((*fields)[i + 1]);
        }
        CheckedVerdict checked;
        checked.verdict.state = *state;
        checked.verdict.bestAvailable = *best;
        checked.verdict.parent = std::move((*fields)[4]);
        checked.verdict.lines = SplitLines((*fields)[5]);
        // Each verdict read back gets its own partial stamps. So IsCurrent never finds it
        // identical to the current listing, and always compares stamps.
        checked.seen = std::make_shared<const FolderStamps>(std::move(seen));
        // A set repeated in the text keeps its later record.
        verdicts[std::move((*fields)[1])] = std::move(checked);
    }
    return verdicts;
}

// No fields and a single empty field both give an empty line, which CacheFields reads as one empty
// field. For example, fields a-tab-b and c give a, backslash, t, b, tab, c.
std::string CacheLine(const std::vector<std::string_view>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        for (char c : fields[i]) {
            switch (c) {
                case '\\':
                    line += "\\\\";
                    break;
                case '\t':
                    line += "\\t";
                    break;
                case '\n':
                    line += "\\n";
                    break;
                case '\r':
                    line += "\\r";
                    break;
                default:
                    line += c;
            }
        }
    }
    return line;
}

std::optional<std::vector<std::string>> CacheFields(std::string_view line) {
    // Starts with one field, so an empty line is one empty field and a trailing tab adds an empty
    // last field.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\n' || c == '\r') {
            return std::nullopt;
        } else if (c != '\\') {
            fields.back() += c;
        } else if (++i == line.size()) {
            return std::nullopt;
        } else if (line[i] == '\\') {
            fields.back() += '\\';
        } else if (line[i] == 't') {
            fields.back() += '\t';
        } else if (line[i] == 'n') {
            fields.back() += '\n';
        } else if (line[i] == 'r') {
            fields.back() += '\r';
        } else {
            // Any escape other than the four CacheLine writes refuses the line.
            return std::nullopt;
        }
    }
    return fields;
}

}  // namespace velmora
