// Reading the details of the machines asked for out of "-listxml", streamed through expat.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "ui/machine_details.h"

namespace velmora {

class ListXmlReader {
public:
    // Keeps the machines named in wanted; the devices that come with them only say whether
    // they have ROM files.
    explicit ListXmlReader(std::set<std::string, std::less<>> wanted);
    ~ListXmlReader();
    ListXmlReader(const ListXmlReader&) = delete;
    ListXmlReader& operator=(const ListXmlReader&) = delete;

    // The next part of the answer, cut anywhere. False once the answer cannot be one.
    bool Feed(std::string_view part);
    // The machines found, once the whole answer has been fed; nothing when it was not a
    // complete list of machines.
    std::optional<MachineDetailsMap> Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace velmora
