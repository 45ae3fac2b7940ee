// The user guide shipped with the program, which Help > User Guide and F1 open on Linux.
#pragma once

#include <string>

namespace velmora {

class UserGuide {
public:
    enum class Opening { Opened, NotInstalled, NoViewer };

    virtual ~UserGuide() = default;
    // The guide's first page: where it is, or where the program would have it installed.
    virtual std::string Location() const = 0;
    // Asks the desktop to show the guide.
    virtual Opening Open() = 0;
};

}  // namespace velmora
