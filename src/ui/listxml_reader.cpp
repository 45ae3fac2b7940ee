// The answer is "<mame>" holding one "<machine name=...>" element per machine: the machines
// asked for, and after them the devices they are built with. Of each machine the details
// come from its attributes (cloneof, romof, isbios, isdevice, runnable) and from its children
// year, manufacturer, rom, disk, device_ref and driver (status).
#include "ui/listxml_reader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace velmora {
namespace {

// Walks expat's attribute array, which alternates names and values and ends with a null name. It
// returns the value of the first attribute called name, or an empty view when there is none, so a
// missing attribute reads the same as an empty one.
std::string_view Attribute(const XML_Char** attributes, std::string_view name) {
    for (const XML_Char** pair = attributes; pair[0] != nullptr; pair += 2) {
        if (name == pair[0]) {
            return pair[1];
        }
    }
    return {};
}

// Lets the unique_ptr in State free the expat parser with XML_ParserFree when the State is
// destroyed.
struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

struct ListXmlReader::State {
    enum class Text { None, Year, Manufacturer };

    // Null when expat cannot create a parser; the constructor then marks the reader broken, so
    // every Feed and Finish fails.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser{XML_ParserCreate("UTF-8")};
    std::set<std::string, std::less<>> wanted;
    // Counts the open elements: 1 is the root, 2 a machine and 3 a child of a machine.
    int depth = 0;
    bool rootSeen = false;
    bool broken = false;

    // The machine being read.
    std::string name;
    // A machine that was not asked for is still read for its ROMs, because the devices listed
    // after the wanted machines are looked up in withRoms.
    bool keep = false;
    bool hasRoms = false;
    MachineDetails details;
    std::vector<std::string> devices;
    // Says which detail Characters appends to. Expat may split one element's text over several
    // calls, so the text is appended rather than assigned.
    Text text = Text::None;

    MachineDetailsMap found;
    std::map<std::string, std::vector<std::string>> devicesOf;  // of the machines kept
    std::set<std::string, std::less<>> withRoms;                // every machine with ROMs

    // Stopping with XML_FALSE is not resumable, so the XML_Parse call in progress returns an error
    // and the rest of the answer is never read.
    void Refuse() {
        broken = true;
        XML_StopParser(parser.get(), XML_FALSE);
    }

    // Every element raises depth, whatever its name, to match End, which lowers it. A root other
    // than "mame" refuses the whole answer. Elements below depth 3 are ignored.
    void Start(std::string_view element, const XML_Char** attributes) {
        ++depth;
        if (depth == 1) {
            rootSeen = true;
            if (element != "mame") {
                Refuse();
            }
        } else if (depth == 2 && element == "machine") {
            StartMachine(attributes);
        } else if (depth == 3) {
            StartChild(element, attributes);
        }
    }

    // Resets every per-machine field left over from the previous machine. For example, with wanted
    // {"pacman"}, a machine "namco51" gets keep false but can still set hasRoms.
    void StartMachine(const XML_Char** attributes) {
        name = Attribute(attributes, "name");
        keep = wanted.count(name) != 0;
        hasRoms = false;
        devices.clear();
        details = MachineDetails();
        if (!keep) {
            return;
        }
        details.cloneOf = Attribute(attributes, "cloneof");
        details.romOf = Attribute(attributes, "romof");
        details.isBios = Attribute(attributes, "isbios") == "yes";
        details.isDevice = Attribute(attributes, "isdevice") == "yes";
        // Any value other than "no", including a missing attribute, counts as runnable.
        details.runnable = Attribute(attributes, "runnable") != "no";
    }

    void StartChild(std::string_view element, const XML_Char** attributes) {
        // Name is empty inside a depth-2 element that is not a machine, and inside a machine with
        // no name, so their children are skipped.
        if (name.empty()) {
            return;
        }
        if (element == "rom" || element == "disk") {
            hasRoms = true;
        } else if (!keep) {
            return;
        } else if (element == "year") {
            text = Text::Year;
        } else if (element == "manufacturer") {
            text = Text::Manufacturer;
        } else if (element == "device_ref") {
            devices.emplace_back(Attribute(attributes, "name"));
        } else if (element == "driver") {
            // A missing status gives an empty word, which StatusNamed maps to Unknown. A word it
            // does not know also falls back to Unknown.
            details.emulation = StatusNamed(Attribute(attributes, "status"))
                                    .value_or(MachineDetails::Emulation::Unknown);
        }
    }

    // Only the end of a named machine files its results. If a name appears twice, the later entry
    // replaces the earlier one. Clearing text on every end keeps whitespace between children out
    // of year and manufacturer. Depth is lowered last because the check needs the depth of the
    // element that is closing.
    void End() {
        if (depth == 2 && !name.empty()) {
            if (hasRoms) {
                withRoms.insert(name);
            }
            if (keep) {
                devicesOf[name] = std::move(devices);
                found[name] = std::move(details);
            }
            name.clear();
        }
        text = Text::None;
        --depth;
    }

    void Characters(std::string_view characters) {
        if (text == Text::Year) {
            details.year += characters;
        } else if (text == Text::Manufacturer) {
            details.manufacturer += characters;
        }
    }
};

ListXmlReader::ListXmlReader(std::set<std::string, std::less<>> wanted)
    : m_state(std::make_unique<State>()) {
    m_state->wanted = std::move(wanted);
    if (!m_state->parser) {
        m_state->broken = true;
        return;
    }
    XML_SetUserData(m_state->parser.get(), m_state.get());
    // The lambdas capture nothing, so they convert to the plain C function pointers expat needs.
    // They reach the State through the user data pointer set above.
    XML_SetElementHandler(
        m_state->parser.get(),
        [](void* state, const XML_Char* element, const XML_Char** attributes) {
            static_cast<State*>(state)->Start(element, attributes);
        },
        [](void* state, const XML_Char*) { static_cast<State*>(state)->End(); });
    XML_SetCharacterDataHandler(
        m_state->parser.get(), [](void* state, const XML_Char* characters, int length) {
            static_cast<State*>(state)->Characters(
                std::string_view(characters, static_cast<std::size_t>(length)));
        });
}

ListXmlReader::~ListXmlReader() = default;

// XML_Parse takes an int length, so a part is fed in pieces of at most INT_MAX / 2 bytes. A part
// can be cut anywhere because expat keeps unfinished tokens between calls. Once broken, the rest
// of the data is dropped.
bool ListXmlReader::Feed(std::string_view part) {
    while (!m_state->broken && !part.empty()) {
        const std::size_t size = std::min<std::size_t>(part.size(), INT_MAX / 2);
        if (XML_Parse(m_state->parser.get(), part.data(), static_cast<int>(size), XML_FALSE) !=
            XML_STATUS_OK) {
            m_state->broken = true;
        }
        part.remove_prefix(size);
    }
    return !m_state->broken;
}

std::optional<MachineDetailsMap> ListXmlReader::Finish() {
    // The final call with XML_TRUE makes expat report an unclosed document. An empty answer has no
    // root element, so it is refused as well.
    if (m_state->broken ||
        XML_Parse(m_state->parser.get(), nullptr, 0, XML_TRUE) != XML_STATUS_OK ||
        !m_state->rootSeen) {
        return std::nullopt;
    }
    MachineDetailsMap found = std::move(m_state->found);
    for (auto& [name, details] : found) {
        // The device names are sorted and made unique, so a device that a machine refers to twice
        // is listed once. Only devices seen with a rom or disk are kept, in that sorted order.
        std::vector<std::string>& devices = m_state->devicesOf[name];
        std::sort(devices.begin(), devices.end());
        devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
        for (std::string& device : devices) {
            if (m_state->withRoms.count(device) != 0) {
                details.devicesWithRoms.push_back(std::move(device));
            }
        }
    }
    return found;
}

}  // namespace velmora
