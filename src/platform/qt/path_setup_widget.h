// The path setup dialog's window: three edits, two Browse buttons, OK and Cancel.
#pragma once

#include "platform/qt/dialog_widget.h"

namespace velmora::qt {

class PathSetupWidget final : public DialogWidget {
    Q_OBJECT

public:
    explicit PathSetupWidget(QWidget* owner);
};

}  // namespace velmora::qt
