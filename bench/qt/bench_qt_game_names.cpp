// How long after the main window shows the games' full names appear in the list, against the
// time "mame -listfull" takes on its own. The ROM folder holds a file for every machine.
//
// The emulator writes its list a few bytes per system call (half a million of them), so its
// own time depends on where the list goes: into /dev/null those calls cost next to nothing,
// into a file in memory, which is where the program has it write, they cost what any reader
// pays. The goal is measured against the second; the first is printed too.
#include <unistd.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/velmora_app.h"
#include "bench_support.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/qt_services.h"

namespace {

constexpr char kMame[] = "/usr/games/mame";

// One empty .zip file for each machine the emulator lists.
void MakeFolderOfEveryMachine(const std::string& folder) {
    velmora::bench::Shell("mkdir -p '" + folder + "' && cd '" + folder + "' && " + kMame +
                          " -listfull | tail -n +2 | cut -d' ' -f1 | sed 's/$/.zip/' | "
                          "xargs touch");
}

// From the window's first event until the list's first full name, in seconds.
double NamesAfterShown() {
    velmora::qt::QtServices services;
    QElapsedTimer shown;
    double seconds = -1;
    services.Dialogs().onWindowReady = [&](velmora::qt::DialogWidget& window) {
        auto* list = window.findChild<velmora::qt::QtRomList*>(QStringLiteral("IDC_ROMLIST"));
        if (list == nullptr) {
            return;
        }
        QTimer::singleShot(0, &window, [&shown] { shown.start(); });
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged, &window,
                         [&window, &seconds, &shown, list] {
                             const QString name =
                                 list->model()
                                     ->index(0, 0)
                                     .data(velmora::qt::RomListModel::kFullNameRole)
                                     .toString();
                             if (!name.isEmpty() && seconds < 0) {
                                 seconds = shown.nsecsElapsed() / 1e9;
                                 window.close();
                             }
                         });
        QTimer::singleShot(30000, &window, [&window] { window.close(); });
    };
    velmora::CVelmoraApp app(services.App());
    app.InitInstance();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora::bench;
    std::setlocale(LC_ALL, "");
    ChoosePlatform();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    char scratch[] = "/tmp/velmora-bench-names-XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        return 1;
    }
    const std::string roms = std::string(scratch) + "/roms";
    MakeFolderOfEveryMachine(roms);
    Shell(std::string("mkdir -p ") + scratch + "/config/Tarnwick");
    std::ofstream(std::string(scratch) + "/config/Tarnwick/Velmora.conf")
        << "[General]\nRomPath=" << roms << "\nMamePath=" << kMame << "\nMameOptions=\n";
    setenv("XDG_CONFIG_HOME", (std::string(scratch) + "/config").c_str(), 1);
    // Each run asks the emulator: nothing kept by the run before.
    const std::string cache = std::string(scratch) + "/cache";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    const double toNull = Median(5, [&] { Shell(std::string(kMame) + " -listfull > /dev/null"); });
    const std::string inMemory =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : scratch) + "/velmora-listfull";
    const double alone = Median(
        5, [&] { Shell(std::string(kMame) + " -listfull > " + inMemory + "; rm -f " + inMemory); });
    double runs[5];
    for (double& run : runs) {
        RemoveTree(cache);
        run = NamesAfterShown();
    }
    std::sort(std::begin(runs), std::end(runs));
    const double median = runs[2];
    std::printf(
        "full names in the list after the window shows (a file for each of the emulator's "
        "machines): %.0f ms; mame -listfull alone into a file in memory: %.0f ms; ratio %.2f "
        "(goal at most 1.3)\n"
        "(mame -listfull alone into /dev/null: %.0f ms; ratio %.2f)\n",
        median * 1000, alone * 1000, median / alone, toNull * 1000, median / toNull);
    RemoveTree(scratch);
    return 0;
}
