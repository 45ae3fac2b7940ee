// The ROM list: a sorted, single-selection list of the ROM directory's file names.
#pragma once

#include <string>
#include <string_view>

#include "ui/view_options.h"

namespace velmora {

// How a listing went: listed, or not and why.
struct DirListResult {
    bool listed = false;
    std::string reason;  // the system's words for why it could not be listed; may be empty

    explicit operator bool() const { return listed; }
};

class RomList {
public:
    virtual ~RomList() = default;
    // Index of the selected entry, or -1 when none is selected.
    virtual int GetCurSel() const = 0;
    // The entry's text: the file name's bytes exactly as the directory holds them.
    virtual std::string GetText(int index) const = 0;
    // False when the entry's text is not the file's own name: the list could not hold some of
    // its characters and shows others in their place.
    virtual bool ShowsRealName(int) const { return true; }
    // Empties the list and fills it with the ordinary files of directory, sorted by the user's
    // locale ignoring case, with no entry selected; changes nothing when it cannot be listed.
    // After a listing the file pickers open in directory, as they would in the current
    // directory.
    virtual DirListResult DirList(const std::string& directory) = 0;

    // What a list that has room for it adds. The Windows list box has neither, and keeps
    // what its platform's listing leaves.

    // Selects the entry whose text is text, if there is one.
    virtual void SelectEntry(const std::string& /*text*/) {}
    // Empties the list and shows text in it instead, until the next listing.
    virtual void ShowListingFailure(std::string_view /*text*/) {}
    // Shows only the entries that options lets through, as far as the emulator has said.
    virtual void SetViewOptions(const ViewOptions& /*options*/) {}
};

}  // namespace velmora
