// Runs the core's dialogs as Qt windows built for their templates.
#pragma once

#include <functional>

#include "ui/dialog.h"

namespace velmora::qt {

class DialogWidget;
class QtFilePicker;
class QtGameNames;

class QtDialogRunner final : public DialogRunner {
public:
    // The main window's ROM list tells picker where to open, and shows gameNames' names.
    QtDialogRunner(QtFilePicker& picker, QtGameNames& gameNames)
        : m_picker(picker), m_gameNames(gameNames) {}

    int RunModal(CDialog& dialog) override;

    // Called with each window once it is initialised and about to be shown; for tools that
    // watch the program (tests, benchmarks).
    std::function<void(DialogWidget&)> onWindowReady;

private:
    QtFilePicker& m_picker;
    QtGameNames& m_gameNames;
};

}  // namespace velmora::qt
