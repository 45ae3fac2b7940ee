// Replays every harness's seed corpus and kept findings, so the ordinary test suite runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_harnesses.h"

namespace velmora::fuzz {
namespace {

// Gives the regular files directly inside a directory; a missing directory gives an empty list, so
// a harness with no kept findings still replays its seeds.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(directory)) {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // Sorting by path fixes the replay order, which directory iteration leaves unspecified, so a
    // failing input is met at the same point on every run.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<Harness> {};

TEST_P(FuzzReplay, SeedsAndFindingsHoldEveryProperty) {
    const Harness& harness = GetParam();
    const std::filesystem::path root = VELMORA_FUZZ_DIR;
    const auto seeds = FilesIn(root / "corpus" / harness.name);
    // Seeds are expected for every harness, while findings may be none; EXPECT_FALSE records the
    // failure but the replay still goes on.
    EXPECT_FALSE(seeds.empty()) << "no seed corpus in fuzz/corpus/" << harness.name;
    auto inputs = seeds;
    const auto findings = FilesIn(root / "regressions" / harness.name);
    inputs.insert(inputs.end(), findings.begin(), findings.end());
    for (const std::filesystem::path& input : inputs) {
        // A property that fails aborts the process; this names the input that did it.
        std::fprintf(stderr, "replaying %s\n", input.c_str());
        std::ifstream file(input, std::ios::binary);
        // Read in binary mode so CR, LF and NUL bytes reach the harness unchanged.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        // The harness's return value is ignored; a failed property shows as an abort.
        harness.run(bytes.data(), bytes.size());
    }
}

// Each harness becomes its own test, named by its harness name.
INSTANTIATE_TEST_SUITE_P(Harness, FuzzReplay, ::testing::ValuesIn(Harnesses()),
                         [](const ::testing::TestParamInfo<Harness>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velmora::fuzz
