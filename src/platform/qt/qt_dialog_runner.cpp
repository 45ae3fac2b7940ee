// The dialog is initialised before its window shows, so a dialog opened from the main
// window's initialisation is the first window the user sees.
#include "platform/qt/qt_dialog_runner.h"

#include <QApplication>

#include "platform/qt/dialog_widget.h"

namespace velmora::qt {

int QtDialogRunner::RunModal(CDialog& dialog) {
    std::unique_ptr<DialogWidget> window =
        m_factory(dialog.TemplateId(), QApplication::activeModalWidget());
    if (!window) {
        return -1;
    }
    dialog.Attach(window.get());
    window->Bind(&dialog);
    dialog.OnInitDialog();
    if (onWindowReady) {
        onWindowReady(*window);
    }
    const int result = window->Run();
    window->Bind(nullptr);
    dialog.Attach(nullptr);
    return result;
}

}  // namespace velmora::qt
