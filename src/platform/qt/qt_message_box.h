// The message box: one OK button, captioned with the program's file name.
#pragma once

#include <QString>

#include "ui/message_box.h"

namespace velmora::qt {

// The caption of every box: the program's file name without its extension.
QString MessageBoxCaption();

class QtMessageBox final : public MessageBoxService {
public:
    void Show(std::string_view text, MessageIcon icon) override;
};

}  // namespace velmora::qt
