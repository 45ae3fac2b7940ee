// Capturing `mame -listxml` (about 270 MB) into the real pane through the real runner and
// child process, against `mame -listxml > /dev/null`; with the peak memory of this process.
#include <sys/resource.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "launch/emulator_runner.h"
#include "platform/posix/posix_child_process.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_runner_host.h"

int main(int argc, char** argv) {
    using namespace velmora::bench;
    const char* mame = argc > 1 ? argv[1] : "/usr/games/mame";
    std::setlocale(LC_ALL, "");
    ChoosePlatform();
    QApplication application(argc, argv);

    // mkdtemp fills in the six X's in place, so scratch names the new directory afterwards; if it
    // fails, the benchmark exits with 1 and prints nothing.
    char scratch[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        return 1;
    }
    const std::string script = std::string(scratch) + "/mame.sh";
    // The temporary stream is flushed and closed at the end of this statement, so the script is
    // complete before anything runs it.
    std::ofstream(script) << mame << " -listxml\n";

    // The baseline runs once, not best of several, with the emulator's output thrown away.
    const double alone = Seconds([&] { Shell(std::string(mame) + " -listxml > /dev/null"); });

    velmora::qt::MainWindowWidget window;
    window.show();
    // The window handles its pending events before the clock starts, so its first paint is not
    // counted in the capture time.
    QCoreApplication::processEvents();
    velmora::PosixProcessFactory processes;
    velmora::qt::QtRunnerHost host;
    velmora::CEmulatorRunner runner(processes, host);
    velmora::qt::QtOutputPane& pane = *window.Output();
    const double captured = Seconds([&] {
        // The return value is ignored, so a capture that fails to start still prints a time.
        runner.RunAndCapture(pane, "/", script);
        QCoreApplication::processEvents();  // the last lines are shown
    });

    rusage usage{};
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes, and it counts the
    // whole process: Qt, the window and the text.
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "mame -listxml into the pane: %.2f s (%zu lines, %.1f MB); alone to /dev/null: "
        "%.2f s; ratio %.2f (goal at most 1.5); peak memory of the front end %.0f MB\n",
        captured, pane.LineCount(), pane.Size() / 1e6, alone, captured / alone,
        usage.ru_maxrss / 1024.0);
    RemoveTree(scratch);
    return 0;
}
