// The dialog is initialised before its window shows, so a dialog opened from the main
// window's initialisation is the first window the user sees.
#include "platform/qt/qt_dialog_runner.h"

#include <QApplication>
#include <memory>

#include "platform/qt/main_window_widget.h"
#include "res/resource.h"

namespace velmora::qt {
namespace {

std::unique_ptr<DialogWidget> WindowFor(unsigned templateId, QWidget* owner, QtFilePicker& picker,
                                        QtGameNames& gameNames) {
    if (templateId == IDD_VELMORA_DIALOG) {
        return std::make_unique<MainWindowWidget>(owner, &picker, &gameNames);
    }
    if (const DialogLayout* layout = FindDialogLayout(templateId)) {
        return std::make_unique<DialogWidget>(*layout, owner);
    }
    return nullptr;
}

}  // namespace

int QtDialogRunner::RunModal(CDialog& dialog) {
    std::unique_ptr<DialogWidget> window =
        WindowFor(dialog.TemplateId(), QApplication::activeModalWidget(), m_picker, m_gameNames);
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
