// The harnesses built into the replay, by name; the build generates the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::fuzz {

struct Harness {
    const char* name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Harness>& Harnesses();

}  // namespace velmora::fuzz
