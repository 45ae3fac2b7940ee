// The emulator's verdicts and details on a folder of 3,000 real set names (empty files, and a
// few zips of wrong files), through the real program, against the emulator's own time:
//
// - every mark shown, from the window shown, against "mame -rompath DIR -verifyroms '*'";
// - every detail shown, against "mame -listxml", with the peak memory once all is asked
//   against the peak of a run without details (an emulator that does not answer -listxml);
// - a second start, whose answers all come from the cache: process start until the window
//   shows every mark and detail, against a start with no emulator set;
// - one file added, then a refresh: until its mark shows.
//
// Each run of the program is a fresh process with a cache folder of its own (cold) or of the
// run before (warm).
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/velmora_app.h"
#include "bench_support.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/qt_services.h"
#include "text/code_page.h"

namespace {

constexpr char kMame[] = "/usr/games/mame";
constexpr int kSets = 3000;

// The peak resident memory of this process so far, in MB.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

// Whether every entry has its mark, and (when details is set) every machine its details.
bool AllShown(velmora::qt::QtServices& services, velmora::qt::QtRomList& list, bool details) {
    if (services.GameChecks().Checking()) {
        return false;
    }
    const velmora::GameFacts facts = services.GameChecks().Facts();
    if (facts.Empty()) {
        return false;
    }
    velmora::LocaleCodePage codePage;
    for (const std::string& name : list.AllNames()) {
        const velmora::EntryFacts entry = facts.Of(name, codePage);
        if (entry.mark == velmora::EntryMark::None ||
            (details && entry.details == nullptr && !entry.fullName.empty())) {
            return false;
        }
    }
    return true;
}

// One run of the program: prints "marks SECONDS", "details SECONDS", "peak MB" (once all is
// asked) and "added SECONDS" as far as mode asks for them, from the window shown. Without
// details ("bare"), it ends once all is asked.
int Child(int argc, char** argv, const std::string& mode) {
    std::setlocale(LC_ALL, "");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    velmora::qt::QtServices services;
    QElapsedTimer shown;
    services.Dialogs().onWindowReady = [&](velmora::qt::DialogWidget& window) {
        auto* list = window.findChild<velmora::qt::QtRomList*>(QStringLiteral("IDC_ROMLIST"));
        // Looked at whenever what the list shows has changed, and once the window is shown.
        struct Seen {
            bool marked = false;
            bool detailed = false;
            bool refreshed = false;
            bool done = false;
        };
        auto seen = std::make_shared<Seen>();
        auto look = [&, list, seen] {
            auto& [marked, detailed, refreshed, done] = *seen;
            if (done) {
                return;
            }
            if (mode == "plain" || (mode == "start" && AllShown(services, *list, true))) {
                done = true;
                window.close();
                return;
            }
            if (mode != "cold" && mode != "bare") {
                return;
            }
            if (!marked && AllShown(services, *list, false)) {
                marked = true;
                std::printf("marks %.3f\n", shown.nsecsElapsed() / 1e9);
            }
            if (marked && !detailed && AllShown(services, *list, true)) {
                detailed = true;
                std::printf("details %.3f\n", shown.nsecsElapsed() / 1e9);
            }
            if (marked && mode == "bare" && services.GameChecks().Idle()) {
                std::printf("peak %.1f\n", PeakMegabytes());
                done = true;
                window.close();
                return;
            }
            // The file is added once all is asked, as a user would add one later.
            if (detailed && !refreshed && services.GameChecks().Idle()) {
                std::printf("peak %.1f\n", PeakMegabytes());
                refreshed = true;
                const char* folder = std::getenv("VELMORA_BENCH_ROMS");
                std::ofstream(std::string(folder) + "/1943.zip");
                shown.restart();
                QTimer::singleShot(0, &window, [&window] {
                    window.findChild<QAction*>(QStringLiteral("ID_FILE_REFRESH"))->trigger();
                });
                return;
            }
            if (refreshed && AllShown(services, *list, false) &&
                list->AllNames().size() == kSets + 1) {
                std::printf("added %.3f\n", shown.nsecsElapsed() / 1e9);
                done = true;
                window.close();
            }
        };
        QObject::connect(&services.GameChecks(), &velmora::qt::QtGameChecks::FactsChanged, &window,
                         look);
        QObject::connect(&services.GameChecks(), &velmora::qt::QtGameChecks::CheckingChanged,
                         &window, look);
        QTimer::singleShot(0, &window, [&shown, look] {
            shown.start();
            look();
        });
        QTimer::singleShot(300000, &window, [&window] { window.close(); });
    };
    velmora::CVelmoraApp app(services.App());
    app.InitInstance();
    std::fflush(stdout);
    return 0;
}

// Runs this program as a child in mode; its output, and how long it took from fork to exit.
std::pair<std::string, double> RunChild(const char* self, const char* mode) {
    int out[2];
    if (pipe(out) != 0) {
        std::exit(1);
    }
    std::string text;
    const double seconds = velmora::bench::Seconds([&] {
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(self, self, mode, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
    });
    return {text, seconds};
}

double Figure(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string key;
    double value = -1;
    while (lines >> key) {
        double number = 0;
        lines >> number;
        if (key == name) {
            value = number;
        }
    }
    return value;
}

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every n-th machine the emulator lists, as an empty file; pacman, galaga and dkong as zips
// of a file of the wrong contents.
std::string MakeFolderOfSets() {
    char pattern[] = "/tmp/velmora-bench-sets-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::exit(1);
    }
    const std::string folder = pattern;
    velmora::bench::Shell(std::string(kMame) +
                          " -listfull | tail -n +2 | cut -d' ' -f1 | awk 'NR % 15 == 0' | head -" +
                          std::to_string(kSets - 3) + " | (cd " + folder +
                          " && sed 's/$/.zip/' | xargs touch)");
    for (const char* set : {"pacman", "galaga", "dkong"}) {
        velmora::bench::Shell("cd " + folder + " && head -c 4096 /dev/zero >" + set +
                              ".bin && zip -q " + set + ".zip " + set + ".bin && rm " + set +
                              ".bin");
    }
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora::bench;
    ChoosePlatform();
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        return Child(argc, argv, argv[1] + 2);
    }
    if (access(kMame, X_OK) != 0) {
        std::fprintf(stderr, "no emulator at %s\n", kMame);
        return 1;
    }
    const std::string roms = MakeFolderOfSets();
    char scratch[] = "/tmp/velmora-bench-checks-XXXXXX";
    if (mkdtemp(scratch) == nullptr) {
        return 1;
    }
    const std::string config = std::string(scratch) + "/config";
    const std::string cache = std::string(scratch) + "/cache";
    Shell("mkdir -p " + config + "/Tarnwick");
    const auto store = [&](const char* mamePath) {
        std::ofstream(config + "/Tarnwick/Velmora.conf")
            << "[General]\nRomPath=" << roms << "\nMamePath=" << mamePath << "\nMameOptions=\n";
    };
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("VELMORA_BENCH_ROMS", roms.c_str(), 1);

    const std::string mame = kMame;
    const double every =
        Median(3, [&] { Shell(mame + " -rompath " + roms + " -verifyroms '*' >/dev/null 2>&1"); });
    const double listXml = Median(3, [&] { Shell(mame + " -listxml >/dev/null"); });

    // The emulator without its details, for the memory a run takes without them.
    const std::string bare = std::string(scratch) + "/bare-mame";
    std::ofstream(bare) << "#!/bin/sh\ncase \"$1\" in -listxml) exit 1 ;; esac\nexec " << kMame
                        << " \"$@\"\n";
    Shell("chmod +x " + bare);
    std::vector<double> peakBare;
    store(bare.c_str());
    for (int run = 0; run < 3; ++run) {
        RemoveTree(cache);
        peakBare.push_back(Figure(RunChild(argv[0], "--bare").first, "peak"));
    }
    store(kMame);
    std::vector<double> marks, details, peakDetails, added;
    for (int run = 0; run < 3; ++run) {
        RemoveTree(cache);
        Shell("rm -f " + roms + "/1943.zip");
        const std::string output = RunChild(argv[0], "--cold").first;
        marks.push_back(Figure(output, "marks"));
        details.push_back(Figure(output, "details"));
        peakDetails.push_back(Figure(output, "peak"));
        added.push_back(Figure(output, "added"));
    }
    // A first start that waits for every answer fills the cache for the folder as it is now.
    RunChild(argv[0], "--start");
    std::vector<double> warm, plain;
    for (int run = 0; run < 5; ++run) {
        store(kMame);
        warm.push_back(RunChild(argv[0], "--start").second);
        store("");
        plain.push_back(RunChild(argv[0], "--plain").second);
    }
    const double marksTime = MedianOf(marks);
    const double detailsTime = MedianOf(details);
    std::printf(
        "%d real set names (a few zips of wrong files):\n"
        "every mark shown after the window: %.2f s; mame -verifyroms '*' alone: %.2f s; ratio "
        "%.2f (goal at most 1.2)\n"
        "every detail shown after the window: %.2f s; mame -listxml alone: %.2f s; ratio %.2f "
        "(goal at most 1.2)\n"
        "peak memory once all is asked: %.0f MB; a run without details: %.0f MB; %.0f MB more "
        "(goal at most 64)\n"
        "second start with every answer kept, until every mark and detail shows: %.0f ms; a "
        "start with no emulator set: %.0f ms; ratio %.2f (goal at most 1.1)\n"
        "one file added, then a refresh: its mark after %.0f ms (goal within 1000 ms)\n",
        kSets, marksTime, every, marksTime / every, detailsTime, listXml, detailsTime / listXml,
        MedianOf(peakDetails), MedianOf(peakBare), MedianOf(peakDetails) - MedianOf(peakBare),
        MedianOf(warm) * 1000, MedianOf(plain) * 1000, MedianOf(warm) / MedianOf(plain),
        MedianOf(added) * 1000);
    RemoveTree(roms);
    RemoveTree(scratch);
    return 0;
}
