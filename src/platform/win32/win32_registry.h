// The settings in the registry: a key under HKEY_LOCAL_MACHINE.
#pragma once

#include <windows.h>

#include "settings/settings_store.h"

namespace velmora::win32 {

class Win32RegistryStore final : public SettingsStore {
public:
    // root is HKEY_LOCAL_MACHINE in the program; tests may point it elsewhere.
    explicit Win32RegistryStore(HKEY root = HKEY_LOCAL_MACHINE) : m_root(root) {}

    // Both open the key at the location's key path under the root.
    std::unique_ptr<SettingsHandle> OpenForReading(const SettingsLocation& location) override;
    std::unique_ptr<SettingsHandle> CreateForWriting(const SettingsLocation& location) override;

private:
    HKEY m_root;
};

}  // namespace velmora::win32
