// How the script's text becomes the bytes its command interpreter reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct EncodedText {
    std::string bytes;            // the text as the interpreter reads it
    std::string uncarried;        // the first character it could not read back; empty when none
    std::uint32_t codePoint = 0;  // that character's Unicode code point, 0 when unknown

    bool Carried() const { return uncarried.empty(); }
};

class ScriptEncoding {
public:
    virtual ~ScriptEncoding() = default;
    // text, a string of the system's code page, in the interpreter's own; or the first
    // character that the interpreter would read as a different one.
    virtual EncodedText Encode(std::string_view text) const = 0;
};

// For an interpreter that reads the script's bytes as they are.
class PassThroughEncoding final : public ScriptEncoding {
public:
    EncodedText Encode(std::string_view text) const override { return {std::string(text), {}}; }
};

inline const ScriptEncoding& PassThrough() {
    static const PassThroughEncoding encoding;
    return encoding;
}

}  // namespace velmora
