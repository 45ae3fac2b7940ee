// Wires the Win32 services into the core's bundle.
#include "platform/win32/win32_services.h"

#include "platform/win32/win32_code_page.h"

namespace velmora::win32 {

Win32Services::Win32Services(HINSTANCE instance)
    : m_dialogs(instance, m_windows),
      m_app{m_dialogs,
            m_picker,
            m_settings,
            m_messageBox,
            m_gameNames,
            LaunchServices{m_dialect, AnsiCodePage(), m_scriptFile, m_processes, m_host, nullptr,
                           m_encoding, &m_emulatorFiles}} {}

}  // namespace velmora::win32
