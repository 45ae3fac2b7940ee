// Refreshing the ROM list from 50,000 files against `ls -f | sort -f` of the same folder, and
// how long type-ahead takes to answer over those entries once each has a full name.
#include <QApplication>
#include <QElapsedTimer>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "platform/qt/qt_rom_list.h"
#include "ui/game_catalogue.h"

namespace {

// A catalogue that names every file of folder "Game number <n> of the benchmark".
std::shared_ptr<const velmora::GameCatalogue> CatalogueOf(const std::string& folder) {
    std::string listFull = "Name:             Description:\n";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string stem = file.path().stem().string();
        listFull += stem + "   \"Game number " + stem.substr(4) + " of the benchmark\"\n";
    }
    return std::make_shared<const velmora::GameCatalogue>(
        std::move(*velmora::GameCatalogue::Parse(std::move(listFull))));
}

// The slowest of runs answers to typing text, each a fresh search.
double SlowestAnswer(velmora::qt::QtRomList& list, const QString& text, int runs) {
    double slowest = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        list.keyboardSearch(text);
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        list.keyboardSearch(QString());  // an empty search changes nothing
    }
    return slowest;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora::bench;
    std::setlocale(LC_ALL, "");
    ChoosePlatform();
    QApplication application(argc, argv);
    // Each search starts afresh, so none refines the one before.
    QApplication::setKeyboardInputInterval(0);
    constexpr int kFiles = 50000;
    const std::string folder = MakeFolderOfFiles(kFiles);

    const double baseline =
        Median(5, [&] { Shell("cd '" + folder + "' && ls -f | sort -f > /dev/null"); });
    velmora::qt::QtRomList list;
    list.resize(600, 250);
    list.show();
    const double refresh = Median(5, [&] {
        list.DirList(folder);
        QCoreApplication::processEvents();  // the list paints its new entries
    });
    std::printf(
        "ROM list refresh, %d files: %.1f ms; ls -f | sort -f: %.1f ms; ratio %.2f "
        "(goal at most 2)\n",
        list.Count(), refresh * 1000, baseline * 1000, refresh / baseline);

    list.SetCatalogue(CatalogueOf(folder));
    // The names arrive from the event loop, which then makes what type-ahead compares before
    // the user can type; that work is a frame the user may notice, so it is shown too.
    QElapsedTimer idle;
    idle.start();
    QCoreApplication::processEvents();
    std::printf("type-ahead keys for %d entries, made once the names arrive: %.2f ms\n",
                list.Count(), idle.nsecsElapsed() / 1e6);
    // A file name that starts so; a full name that holds it near the end of the list; nothing.
    const double byFile = SlowestAnswer(list, QStringLiteral("game9"), 20);
    const double byFullName = SlowestAnswer(list, QStringLiteral("number 99999"), 20);
    const double none = SlowestAnswer(list, QStringLiteral("no such game"), 20);
    std::printf(
        "type-ahead over %d entries with full names, slowest of 20: file name %.2f ms, full "
        "name %.2f ms, no match %.2f ms (goal under 16 ms, one frame)\n",
        list.Count(), byFile, byFullName, none);
    RemoveTree(folder);
    return 0;
}
