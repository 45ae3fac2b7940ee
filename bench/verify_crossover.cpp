// Where checking every machine ("-verifyroms *") and naming the sets cross, with Debian's mame.
//
//   bench_verify_crossover [MAME]
//
// For folders of N real set names (empty files), it times through the real background query:
// one call per set (a sample, scaled up to N), the sets named in batches as the program asks
// them, and one check of every machine. Printed: the times, and where each way overtakes "*".
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/background_query.h"

namespace {

using Clock = std::chrono::steady_clock;

double Run(const std::string& mame, const std::vector<std::string>& arguments) {
    const auto start = Clock::now();
    auto query = velmora::BackgroundQuery::Start({mame, arguments, "/", false});
    if (!query || !query->WaitForEnd(Clock::now() + std::chrono::minutes(10))) {
        std::fprintf(stderr, "mame did not answer %s\n", arguments.back().c_str());
        std::exit(1);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> MachineNames(const std::string& mame) {
    auto query = velmora::BackgroundQuery::Start({mame, {"-listfull"}, "/", false});
    if (!query || !query->WaitForEnd(Clock::now() + std::chrono::minutes(1))) {
        return {};
    }
    std::vector<std::string> names;
    const std::string list = query->TakeOutput();
    for (std::size_t at = list.find('\n'); at != std::string::npos && at + 1 < list.size();) {
        const std::size_t end = list.find('\n', at + 1);
        const std::string line = list.substr(at + 1, end - at - 1);
        names.push_back(line.substr(0, line.find(' ')));
        at = end;
    }
    return names;
}

// Seconds by the number of sets.
using Times = std::vector<std::pair<std::size_t, double>>;

// Where one way's times first exceed the other's, between two sizes measured.
double Crossing(const Times& way, const Times& every) {
    for (std::size_t i = 1; i < way.size(); ++i) {
        const double before = way[i - 1].second - every[i - 1].second;
        const double after = way[i].second - every[i].second;
        if (before <= 0 && after > 0) {
            const double share = -before / (after - before);
            return static_cast<double>(way[i - 1].first) +
                   share * static_cast<double>(way[i].first - way[i - 1].first);
        }
    }
    return way.front().second > every.front().second ? static_cast<double>(way.front().first)
                                                     : static_cast<double>(way.back().first);
}

// The batches the program asks in: 32 sets, then twice as many each time, up to 512.
double NamedInBatches(const std::string& mame, const std::string& folder,
                      const std::vector<std::string>& sets) {
    double total = 0;
    std::size_t batch = 32;
    for (std::size_t at = 0; at < sets.size();
         at += batch, batch = std::min<std::size_t>(batch * 2, 512)) {
        std::vector<std::string> arguments = {"-rompath", folder, "-verifyroms"};
        const std::size_t end = std::min(sets.size(), at + batch);
        arguments.insert(arguments.end(), sets.begin() + static_cast<long>(at),
                         sets.begin() + static_cast<long>(end));
        total += Run(mame, arguments);
    }
    return total;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mame = argc > 1 ? argv[1] : "/usr/games/mame";
    if (::access(mame.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no emulator at %s\n", mame.c_str());
        return 1;
    }
    const std::vector<std::string> machines = MachineNames(mame);
    if (machines.size() < 20000) {
        std::fprintf(stderr, "the emulator lists only %zu machines\n", machines.size());
        return 1;
    }
    char pattern[] = "/tmp/velmora-crossover-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    std::printf("%8s %12s %12s %12s\n", "sets", "one a set", "in batches", "every (*)");
    double perSet = 0;
    Times perSetTimes;
    Times batched;
    Times everyMachine;
    for (std::size_t count : {100, 1000, 3000, 10000, 20000}) {
        // Every n-th machine, so that the folder holds games, computers and devices alike.
        std::vector<std::string> sets;
        const std::size_t step = machines.size() / count;
        for (std::size_t i = 0; sets.size() < count; i += step) {
            sets.push_back(machines[i]);
        }
        std::filesystem::remove_all(folder);
        ::mkdir(folder.c_str(), 0700);
        for (const std::string& set : sets) {
            std::ofstream(folder + "/" + set + ".zip");
        }
        const std::size_t sample = 20;
        double sampled = 0;
        for (std::size_t i = 0; i < sample; ++i) {
            sampled += Run(mame, {"-rompath", folder, "-verifyroms", sets[i * (count / sample)]});
        }
        perSet = sampled / sample;
        const double inBatches = NamedInBatches(mame, folder, sets);
        const double every = Run(mame, {"-rompath", folder, "-verifyroms", "*"});
        perSetTimes.emplace_back(count, perSet * static_cast<double>(count));
        batched.emplace_back(count, inBatches);
        everyMachine.emplace_back(count, every);
        std::printf("%8zu %11.2fs %11.2fs %11.2fs\n", count, perSet * static_cast<double>(count),
                    inBatches, every);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    std::printf("one call a set: %.0f ms each; it overtakes \"*\" at about %.0f sets\n",
                perSet * 1000, Crossing(perSetTimes, everyMachine));
    std::printf("named in batches: it overtakes \"*\" at about %.0f sets\n",
                Crossing(batched, everyMachine));
    return 0;
}
