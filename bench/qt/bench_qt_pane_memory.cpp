// Peak memory of the real pane fed by the real runner and child, and after select all and copy.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "launch/emulator_runner.h"
#include "platform/posix/posix_child_process.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_runner_host.h"

namespace {

// A decimal megabyte, matching the megabytes * 1000 * 1000 that main passes to each child.
constexpr double kMegabyte = 1e6;

struct Mix {
    const char* name;
    // A shell command printing a stream of lines; `head` cuts it to the size asked for.
    const char* source;
};

// The child picks a mix by its index in this array; main's loop runs the two indices 0 and 1.
// Empty lines make every byte a line of its own, which is the most per-line work for the pane.
const Mix kMixes[] = {
    {"empty lines", "tr '\\0' '\\n' </dev/zero"},
    {"100-byte lines",
     "yes 'A line of output from the emulator, ninety-nine characters long before its line feed: "
     "0123456789abc'"},
};

// The peak resident size of this process so far, in bytes.
double PeakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // VmHWM is given in kB. strtod skips the blanks after the label and stops at " kB", so
            // 123456 kB becomes 126418944 bytes. If the line is missing, the function returns 0.
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0;
        }
    }
    return 0;
}

// Runs in a child process and builds its own QApplication, so it is called once per process.
int Measure(int argc, char** argv, const Mix& mix, long long bytes) {
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    char scratch[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        return 1;
    }
    const std::string script = std::string(scratch) + "/mame.sh";
    // head stops the endless source after exactly bytes bytes; for example, 300 MB gives "head -c
    // 300000000".
    std::ofstream(script) << mix.source << " | head -c " << bytes << "\n";

    velmora::qt::QtOutputPane pane;
    pane.resize(600, 300);
    pane.show();
    QCoreApplication::processEvents();
    // VmHWM is a high-water mark, so this reading is a floor that later readings never fall below.
    const double atRest = PeakResident();

    velmora::PosixProcessFactory processes;
    velmora::qt::QtRunnerHost host;
    velmora::CEmulatorRunner runner(processes, host);
    const double seconds = velmora::bench::Seconds([&] {
        runner.RunAndCapture(pane, "/", script);
        // Events are processed after the capture so that queued updates count toward the peak.
        QCoreApplication::processEvents();
    });
    const double text = static_cast<double>(pane.Size());
    const double peak = PeakResident();

    pane.SelectAll();
    pane.Copy();
    QCoreApplication::processEvents();
    // Also a high-water mark, so copied minus peak is only the growth beyond the capture's peak.
    const double copied = PeakResident();
    velmora::bench::RemoveTree(scratch);

    // For 300 MB of text, the goal is 1.2 × 300 + 64 = 424 MB.
    const double goal = 1.2 * text + 64 * kMegabyte;
    // A page or two of bookkeeping comes with any copy.
    const double copyGoal = text + 1 * kMegabyte;
    std::printf(
        "%s: text %.0f MB in %zu lines, captured in %.2f s\n"
        "  peak %.0f MB = %.2f x text (goal at most 1.2 x text + 64 MB = %.0f MB: %s)\n"
        "  after select all and copy %.0f MB: %.1f MB more = %.3f copies of the text (goal at "
        "most one, + 1 MB: %s)\n"
        "  the shown pane before any output: %.0f MB; platform %s%s\n",
        mix.name, text / kMegabyte, pane.LineCount(), seconds, peak / kMegabyte, peak / text,
        goal / kMegabyte, peak <= goal ? "met" : "missed", copied / kMegabyte,
        (copied - peak) / kMegabyte, (copied - peak) / text,
        copied - peak <= copyGoal ? "met" : "missed", atRest / kMegabyte,
        qPrintable(QGuiApplication::platformName()),
        QGuiApplication::clipboard()->supportsSelection() ? ", the primary selection holds it too"
                                                          : "");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::bench::ChoosePlatform();
    if (argc == 4 && std::strcmp(argv[1], "--mix") == 0) {
        return Measure(argc, argv, kMixes[std::atoi(argv[2])], std::atoll(argv[3]));
    }
    const long long megabytes = argc > 1 ? std::atoll(argv[1]) : 300;
    const std::string bytes = std::to_string(megabytes * 1000 * 1000);
    std::printf("%lld MB of output per mix; the baseline is the size of the text itself\n",
                megabytes);
    // Flushed so that the header appears before the children's lines, which go to the same stdout.
    std::fflush(stdout);
    // A fresh process per mix, so each peak is that mix's own.
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        const pid_t pid = fork();
        if (pid == 0) {
            // /proc/self/exe runs this same program again, however it was started, in child mode
            // with the mix index and size.
            execl("/proc/self/exe", argv[0], "--mix", index.c_str(), bytes.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        // Each child finishes before the next one starts, so the peaks never overlap. Its exit
        // status is not checked.
        waitpid(pid, &status, 0);
    }
    return 0;
}
