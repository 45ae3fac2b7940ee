// Which names a section of its own and its keys may have.
#include "settings/settings_sections.h"

#include <algorithm>

#include "settings/ini/ini_document.h"

namespace velmora {
namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool IsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

}  // namespace

bool IsSectionName(std::string_view name) {
    return IsName(name) && !IniDocument::IsGeneral(name);
}

bool IsSectionKey(std::string_view key) {
    return IsName(key);
}

}  // namespace velmora
