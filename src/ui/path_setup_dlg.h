// The path setup dialog: edits a copy of the three settings, with two Browse pickers.
#pragma once

#include "settings/path_settings.h"
#include "text/code_page.h"
#include "ui/dialog.h"
#include "ui/file_picker.h"

namespace velmora {

class CPathSetupDlg : public CDialog {
public:
    CPathSetupDlg(DialogRunner& runner, FilePicker& picker, char pathSeparator,
                  const CodePage& codePage);

    bool OnCommand(unsigned id) override;
    void OnBrowseMame();
    void OnBrowseRoms();

    // The caller seeds these before the run and reads them back after an OK.
    PathSettings m_settings;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    FilePicker& m_picker;
    char m_pathSeparator;
    const CodePage& m_codePage;
};

}  // namespace velmora
