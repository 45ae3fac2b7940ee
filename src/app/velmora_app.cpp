// Start-up: the one main window, run modally.
#include "app/velmora_app.h"

#include "ui/velmora_dlg.h"

namespace velmora {

bool CVelmoraApp::InitInstance() {
    CVelmoraDlg dialog(m_services);
    dialog.DoModal();
    return false;
}

}  // namespace velmora
