// Where the one-line launch script goes and how it is written.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class ScriptFile {
public:
    // Refused: the place is not safe for a script, and nothing was written.
    enum class Result { Written, CannotOpen, WriteFailed, Refused };

    virtual ~ScriptFile() = default;
    // The directory for the script, possibly ending with a path separator.
    virtual std::string TemporaryDirectory() = 0;
    // Creates or replaces the file with exactly content; it is closed before this returns.
    virtual Result Write(const std::string& path, std::string_view content) = 0;
    // After a refusal: the place refused and why.
    virtual std::string RefusalReason() const { return {}; }
    // A directory made for this launch alone, for when the usual one cannot take the script;
    // empty where there is none.
    virtual std::string FreshDirectory() { return {}; }
    // The launch is over: whatever was made for it alone goes.
    virtual void LaunchEnded() {}
};

}  // namespace velmora
