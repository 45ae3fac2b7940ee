// The program's entry point: the Win32 services wired to the core, then the main window.
#include <windows.h>

#include "app/velmora_app.h"
#include "platform/win32/win32_services.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    velmora::win32::Win32Services services(instance);
    velmora::CVelmoraApp app(services.App());
    app.InitInstance();
    return 0;
}
