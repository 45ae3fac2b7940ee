// The two open-file pickers: the emulator and a name in the ROM folder.
#pragma once

#include <string>

#include "ui/file_picker.h"

namespace velmora::qt {

class QtFilePicker final : public FilePicker {
public:
    std::optional<std::string> Pick(FilePickerKind kind) override;
    // The folder the pickers open in from now on, as the current directory would be.
    void OpenIn(std::string folder) { m_folder = std::move(folder); }

private:
    std::string m_folder;
};

}  // namespace velmora::qt
