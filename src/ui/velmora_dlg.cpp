// The main window's initialisation, commands and the ROM list refresh.
#include "ui/velmora_dlg.h"

#include "res/resource.h"
#include "res/string_table.h"
#include "settings/path_settings_store.h"
#include "ui/about_dlg.h"
#include "ui/launch_report.h"
#include "ui/path_setup_dlg.h"

namespace velmora {

std::string UnreadableRomFolderText(const std::string& folder, const std::string& reason) {
    std::string text = "The ROM folder " + folder + " cannot be read";
    // With folder "/roms" and reason "Permission denied" this gives "The ROM folder /roms cannot
    // be read: Permission denied."; with an empty reason the sentence ends right after "read".
    return reason.empty() ? text + "." : text + ": " + reason + ".";
}

std::string GuideNotOpenedText(UserGuide::Opening opening, const std::string& location) {
    // Every result other than NotInstalled, NoViewer included, gets the text about the browser;
    // the caller passes only results that are not Opened.
    if (opening == UserGuide::Opening::NotInstalled) {
        return "The user guide could not be opened: the file " + location + " does not exist.";
    }
    return "The user guide could not be opened, since no web browser was found to show it. "
           "Open the file " +
           location + " in a web browser.";
}

CVelmoraDlg::CVelmoraDlg(AppServices& services)
    : CDialog(IDD_VELMORA_DIALOG, services.dialogs), m_services(services) {}

void CVelmoraDlg::DoDataExchange(DataExchange& dx) {
    // Each control is looked up only while its pointer is still null, so later exchanges keep the
    // first one found and a lookup that found nothing is tried again next time.
    if (m_editOutput == nullptr) {
        m_editOutput = dx.View().FindOutputPane(IDC_OUTPUT);
    }
    if (m_listRoms == nullptr) {
        m_listRoms = dx.View().FindRomList(IDC_ROMLIST);
    }
}

bool CVelmoraDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string about = StringTableText(IDS_ABOUTBOX);
    // The About entry joins the system menu only when the string table has a text for it.
    if (!about.empty()) {
        View()->AppendSystemMenuEntry(IDM_ABOUTBOX, about);
    }
    View()->SetIcons();
    // Settings load before the names are asked for, since AskForGameNames reads MamePath; if
    // loading opens the path dialog and that already asks, the call below finds the path unchanged
    // and does nothing.
    LoadSettings();
    if (m_editOutput != nullptr) {
        m_editOutput->MakeReadOnly();
    }
    ShowViewOptions();
    AskForGameNames();
    return true;
}

void CVelmoraDlg::ShowViewOptions() {
    // Without a sections store nothing is read or applied: m_viewOptions stays at both off and the
    // menu checks are not set.
    if (m_services.sections != nullptr) {
        ApplyViewOptions(ReadViewOptions(*m_services.sections));
    }
}

void CVelmoraDlg::ChangeViewOptions(const ViewOptions& options) {
    // Without a sections store a toggle changes nothing, not even m_viewOptions.
    if (m_services.sections != nullptr) {
        // Kept for the next start where the settings can be written; it applies now either way.
        WriteViewOptions(*m_services.sections, options);
        ApplyViewOptions(options);
    }
}

void CVelmoraDlg::ApplyViewOptions(const ViewOptions& options) {
    // Stored first, since both toggle handlers start from m_viewOptions.
    m_viewOptions = options;
    View()->CheckMenuItem(ID_VIEW_ONLYGAMESTHATRUN, options.onlyGamesThatRun);
    View()->CheckMenuItem(ID_VIEW_HIDECLONES, options.hideClones);
    if (m_listRoms != nullptr) {
        m_listRoms->SetViewOptions(options);
    }
}

void CVelmoraDlg::OnViewOnlyGamesThatRun() {
    ViewOptions options = m_viewOptions;
    options.onlyGamesThatRun = !options.onlyGamesThatRun;
    ChangeViewOptions(options);
}

void CVelmoraDlg::OnViewHideClones() {
    ViewOptions options = m_viewOptions;
    options.hideClones = !options.hideClones;
    ChangeViewOptions(options);
}

void CVelmoraDlg::AskForGameNames() {
    // m_gameNamesAskedOf starts empty, so an empty MamePath is never asked about, and a given path
    // is asked about only once however often this runs.
    if (m_settings.MamePath != m_gameNamesAskedOf) {
        m_gameNamesAskedOf = m_settings.MamePath;
        m_services.gameNames.Ask(m_settings.MamePath);
    }
}

bool CVelmoraDlg::OnCommand(unsigned id) {
    switch (id) {
        case ID_FILE_EXIT:
            OnFileExit();
            return true;
        case ID_HELP_ABOUT:
            OnHelpAbout();
            return true;
        case ID_FILE_SETUPPATHS:
            OnSetupPaths();
            return true;
        case ID_FILE_REFRESH:
            OnFileRefresh();
            return true;
        case ID_HELP_USERGUIDE:
            OnHelpUserGuide();
            return true;
        case ID_VIEW_ONLYGAMESTHATRUN:
            OnViewOnlyGamesThatRun();
            return true;
        case ID_VIEW_HIDECLONES:
            OnViewHideClones();
            return true;
        default:
            return CDialog::OnCommand(id);
    }
}

void CVelmoraDlg::OnListDoubleClick(int id) {
    if (id == IDC_ROMLIST) {
        OnDblclkRomList();
    }
}

bool CVelmoraDlg::OnSysCommand(unsigned id) {
    // The low four bits of a system command id are masked off before the comparison; any other
    // command is reported as not handled.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAbout();
        return true;
    }
    return false;
}

void CVelmoraDlg::OnFileExit() {
    OnOK();
}

void CVelmoraDlg::OnHelpAbout() {
    ShowAbout();
}

void CVelmoraDlg::ShowAbout() {
    CAboutDlg about(m_services.dialogs);
    about.DoModal();
}

void CVelmoraDlg::OnDblclkRomList() {
    // Without both controls a double click does nothing.
    if (m_listRoms == nullptr || m_editOutput == nullptr) {
        return;
    }
    std::string entryText;
    EntryName entryName = EntryName::AsOnDisk;
    const int selected = m_listRoms->GetCurSel();
    // With no selection the launch still goes ahead, with an empty entry text.
    if (selected >= 0) {
        entryText = m_listRoms->GetText(selected);
        if (!m_listRoms->ShowsRealName(selected)) {
            // An entry whose list text is not its name on disk is passed on as Changed.
            entryName = EntryName::Changed;
        }
    }
    const LaunchOutcome outcome =
        LaunchGame(entryText, m_settings, *m_editOutput, m_services.launch, entryName);
    // The output pane gets the end of the launch before any message box shows the outcome.
    AppendLaunchEnd(outcome, *m_editOutput);
    ShowLaunchOutcome(outcome, m_services.messageBox);
    if (outcome.kind == LaunchOutcome::Kind::NoEmulatorPath) {
        // A launch that failed for want of an emulator path goes straight on to the path dialog.
        OnSetupPaths();
    }
}

void CVelmoraDlg::OnSetupPaths() {
    CPathSetupDlg dialog(m_services.dialogs, m_services.picker,
                         m_services.launch.dialect.PathSeparator(), m_services.launch.codePage);
    // The dialog edits a copy; the settings change only when it ends with OK, so a cancel leaves
    // them as they were.
    dialog.m_settings = m_settings;
    if (dialog.DoModal() == kIdOk) {
        m_settings = dialog.m_settings;
        // Saved first, then the list is read again for a possibly new ROM path, then names are
        // asked for, which does nothing unless the emulator path changed.
        SaveSettings();
        RefreshRomList();
        AskForGameNames();
    }
    // However the dialog closed, typing goes on in the list.
    if (View() != nullptr) {
        View()->FocusControl(IDC_ROMLIST);
    }
}

// New files show without a visit to the path setup dialog.
void CVelmoraDlg::OnFileRefresh() {
    RefreshRomList();
}

void CVelmoraDlg::OnHelpUserGuide() {
    // Without a guide service the command does nothing.
    if (m_services.guide == nullptr) {
        return;
    }
    const UserGuide::Opening opening = m_services.guide->Open();
    if (opening != UserGuide::Opening::Opened) {
        m_services.messageBox.Show(GuideNotOpenedText(opening, m_services.guide->Location()),
                                   MessageIcon::Exclamation);
    }
}

// A folder that cannot be read is said in the list itself rather than in a message box, since
// it may be so at every start; a list that keeps the user's place keeps the selected file.
void CVelmoraDlg::RefreshRomList() {
    // An empty ROM path or a missing list leaves the list as it is.
    if (m_settings.RomPath.empty() || m_listRoms == nullptr) {
        return;
    }
    const int selected = m_listRoms->GetCurSel();
    // The selected text is read before DirList replaces the entries, so the same entry can be
    // found again by its text afterwards.
    const std::string selectedText = selected >= 0 ? m_listRoms->GetText(selected) : "";
    const DirListResult listing = m_listRoms->DirList(m_settings.RomPath);
    // On failure the method returns before any reselection is tried.
    if (!listing) {
        m_listRoms->ShowListingFailure(UnreadableRomFolderText(m_settings.RomPath, listing.reason));
        return;
    }
    if (selected >= 0) {
        m_listRoms->SelectEntry(selectedText);
    }
}

std::string SettingsUnreadableText(const UnreadableSettings& unreadable) {
    return "The settings file " + unreadable.where + " cannot be read (" + unreadable.why +
           "). Velmora leaves it as it is.";
}

void CVelmoraDlg::LoadSettings() {
    // Loaded settings are used at once and the list is filled from their ROM path; the names are
    // asked for by OnInitDialog after this returns.
    if (std::optional<PathSettings> loaded = LoadPathSettings(m_services.settings)) {
        m_settings = std::move(*loaded);
        RefreshRomList();
        return;
    }
    // Whenever nothing was loaded the path dialog opens; a message comes first only when the store
    // reports the file as unreadable.
    if (const auto unreadable = m_services.settings.Unreadable(PathSettingsLocation())) {
        m_services.messageBox.Show(SettingsUnreadableText(*unreadable), MessageIcon::Exclamation);
    }
    OnSetupPaths();
}

void CVelmoraDlg::SaveSettings() {
    // A failed save is only reported; the new settings stay in use in m_settings.
    if (!SavePathSettings(m_services.settings, m_settings)) {
        m_services.messageBox.Show(kSettingsNotSavedText, MessageIcon::Exclamation);
    }
}

}  // namespace velmora
