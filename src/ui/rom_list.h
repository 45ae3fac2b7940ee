// The ROM list: a sorted, single-selection list of the ROM directory's file names.
#pragma once

#include <string>

namespace velmora {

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
    // locale ignoring case; returns false, changing nothing, when it cannot be listed. After
    // a listing the file pickers open in directory, as they would in the current directory.
    virtual bool DirList(const std::string& directory) = 0;
};

}  // namespace velmora
