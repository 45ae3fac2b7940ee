// The main window: the ROM list above the output pane, the menu and the command routing.
#pragma once

#include "settings/path_settings.h"
#include "settings/settings_store.h"
#include "ui/app_services.h"
#include "ui/dialog.h"
#include "ui/view_options.h"

namespace velmora {

inline constexpr char kSettingsNotSavedText[] =
    "The paths could not be saved. They apply until Velmora ends.";

// What the list says when the ROM folder cannot be listed; reason may be empty.
std::string UnreadableRomFolderText(const std::string& folder, const std::string& reason);
// What a message box says when the user guide cannot be shown.
std::string GuideNotOpenedText(UserGuide::Opening opening, const std::string& location);
// Stored settings that cannot be read are not a first start: the user is told, and they are
// kept as they are.
std::string SettingsUnreadableText(const UnreadableSettings& unreadable);

class CVelmoraDlg : public CDialog {
public:
    explicit CVelmoraDlg(AppServices& services);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id) override;
    void OnListDoubleClick(int id) override;
    bool OnSysCommand(unsigned id) override;

    void OnFileExit();
    void OnHelpAbout();
    void OnDblclkRomList();
    void OnSetupPaths();
    void OnFileRefresh();
    void OnHelpUserGuide();
    void OnViewOnlyGamesThatRun();
    void OnViewHideClones();
    void RefreshRomList();
    void LoadSettings();
    void SaveSettings();

    // The live settings: MamePath, RomPath and MameOptions.
    const PathSettings& Settings() const { return m_settings; }

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void ShowAbout();
    // Asks for the full names of the games once for each emulator path.
    void AskForGameNames();
    // Shows the list's views as kept, or as changed by the user, and keeps them.
    void ShowViewOptions();
    void ChangeViewOptions(const ViewOptions& options);
    void ApplyViewOptions(const ViewOptions& options);

    AppServices& m_services;
    OutputPane* m_editOutput = nullptr;
    RomList* m_listRoms = nullptr;
    PathSettings m_settings;
    std::string m_gameNamesAskedOf;
    ViewOptions m_viewOptions;
};

}  // namespace velmora
