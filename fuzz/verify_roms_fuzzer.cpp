// Fuzzes reading -verifyroms: a verdict is only ever about a set the answer names, keeps only
// lines the answer holds, and CR LF line ends read as LF ones.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "ui/rom_verdict.h"

namespace {

using velmora::RomVerdicts;

// The exit statuses -verifyroms gives, and two it does not.
constexpr int kStatuses[] = {0, 2, 5, 1, -1};

// Puts a CR before each LF and leaves other bytes as they are, so "a\nb" becomes "a\r\nb"; it is
// only called on text with no CR, so no CR CR LF can arise.
std::string WithCrLf(std::string_view text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return crlf;
}

// A set name is non-empty and holds only lowercase ASCII letters, digits and underscores; "Pac",
// "pac man" and "" all fail.
bool IsSetName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

bool SameVerdicts(const std::optional<RomVerdicts>& a, const std::optional<RomVerdicts>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Two missing results count as the same; two present ones must compare equal as whole verdict
    // maps.
    return !a || *a == *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the status: byte 7 gives 7 % 5 = 2, status 2; byte 9 gives index 4,
    // status -1.
    const int status = kStatuses[data[0] % (sizeof kStatuses / sizeof kStatuses[0])];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The rest splits at its first NUL: output before it, errors after it; with no NUL everything
    // is output and errors are empty.
    const std::size_t split = rest.find('\0');
    const std::string_view output = rest.substr(0, split);
    const std::string_view errors =
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    const std::optional<RomVerdicts> verdicts = velmora::ParseVerifyRoms(output, errors, status);
    // Statuses 1 and -1 must never yield verdicts.
    FUZZ_CHECK(!verdicts || status == 0 || status == 2 || status == 5);
    // Each stream is framed by LF, so a name or line the parser keeps must occur as a substring of
    // one of them.
    const std::string all = "\n" + std::string(output) + "\n" + std::string(errors) + "\n";
    if (verdicts) {
        for (const auto& [name, verdict] : *verdicts) {
            FUZZ_CHECK(IsSetName(name));
            FUZZ_CHECK(all.find(name) != std::string::npos);
            FUZZ_CHECK(verdict.parent.empty() || IsSetName(verdict.parent));
            for (const std::string& line : verdict.lines) {
                FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
                FUZZ_CHECK(all.find(line) != std::string::npos);
            }
        }
    }
    // Inputs that already hold a CR are skipped, since adding more would not give plain CR LF line
    // ends.
    if (output.find('\r') == std::string_view::npos &&
        errors.find('\r') == std::string_view::npos) {
        FUZZ_CHECK(SameVerdicts(
            verdicts, velmora::ParseVerifyRoms(WithCrLf(output), WithCrLf(errors), status)));
    }
    return 0;
}
