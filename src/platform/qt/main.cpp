// The velmora program: the Qt application around the core's start-up.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/velmora_app.h"
#include "platform/qt/app_icon.h"
#include "platform/qt/qt_services.h"

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Qt aborts when it finds no platform to draw on; say so plainly and give a way out instead.
bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs(
            "velmora: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
            "set); run it on a virtual X display with: xvfb-run -a velmora\n",
            stderr);
        return 1;
    }
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(velmora::qt::AppIcon());
    // The main window runs modally; closing it ends start-up, not an event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    // The settings file's directories are the desktop's, as Qt finds them.
    velmora::qt::QtServices services(velmora::qt::StandardSettingsDirectories());
    velmora::CVelmoraApp app(services.App());
    app.InitInstance();
    return 0;
}
