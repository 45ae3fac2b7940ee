// An in-memory output pane: its text is a string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launch/output_pane.h"

namespace velmora::testing {

class FakeOutputPane : public OutputPane {
public:
    void Clear() override {
        text.clear();
        ++clears;
    }
    void Append(std::string_view appended) override {
        text += appended;
        appends.emplace_back(appended);
    }
    void MakeReadOnly() override { readOnly = true; }
    std::uint64_t Capacity() const override { return capacity; }

    const std::string& Text() const { return text; }

    std::string text;
    std::vector<std::string> appends;  // each call's text, in order
    int clears = 0;
    bool readOnly = false;
    std::uint64_t capacity = OutputPane::Capacity();
};

}  // namespace velmora::testing
