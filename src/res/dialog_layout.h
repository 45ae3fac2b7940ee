// The content of the three dialog templates and the main menu, stated once: the Windows
// resources are checked against it and the Qt windows are built from it.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// The window classes of the templates' controls.
enum class ControlClass { Button, Edit, Static, ListBox };

struct ControlLayout {
    int id;            // -1 for a label
    const char* name;  // the id's own name ("IDC_ROMLIST"); empty for a label
    ControlClass controlClass;
    const char* text;         // the control's text; empty for an icon
    unsigned iconId;          // an icon picture shows this icon; 0 otherwise
    int x, y, width, height;  // dialog units
    std::uint32_t style;
    std::uint32_t exStyle;
};

struct DialogLayout {
    unsigned id;
    bool extended;  // an extended template
    const char* caption;
    int x, y, width, height;  // dialog units
    std::uint32_t style;
    std::uint32_t exStyle;
    const char* fontName;
    int pointSize;
    unsigned menuId;                      // 0 when the dialog has no menu
    std::vector<ControlLayout> controls;  // in template order, which is the tab order
};

struct MenuEntry {
    const char* text;  // null for a separator
    unsigned id;
    const char* name;  // the command's own name ("ID_FILE_EXIT")
};

struct MenuPopup {
    const char* text;
    std::vector<MenuEntry> entries;
};

// The template with that id; null when there is none.
const DialogLayout* FindDialogLayout(unsigned id);
// The three templates.
const std::vector<DialogLayout>& DialogLayouts();
// The main window's menu.
const std::vector<MenuPopup>& MainMenuLayout();
// The name of a control or command id of any template or of the menu; empty when unknown.
const char* IdName(int id);

}  // namespace velmora
