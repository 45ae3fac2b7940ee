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
    // What assistive technology calls the control where its own text does not say it, as the
    // label beside or above it does; null for the control's own text.
    const char* accessibleName = nullptr;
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
    // Only an added entry has these: a key that gives the command ("F5", in the portable
    // form of key names), and a check mark that the main window sets.
    const char* shortcut = "";
    bool checkable = false;
};

struct MenuPopup {
    const char* text;
    std::vector<MenuEntry> entries;
};

// Entries that only the Linux program's menu has, which go to the main window as commands
// like the others; the Windows menu is the template's alone. A pop-up that the menu does not
// have yet is made before the last one (Help).
struct MenuAddition {
    const char* popup;  // the pop-up's text, as in the menu
    unsigned after;     // the command the entries follow; 0 puts them first
    std::vector<MenuEntry> entries;
};

// The template with that id; null when there is none.
const DialogLayout* FindDialogLayout(unsigned id);
// The three templates.
const std::vector<DialogLayout>& DialogLayouts();
// The main window's menu.
const std::vector<MenuPopup>& MainMenuLayout();
// What the Linux program adds to the main window's menu.
const std::vector<MenuAddition>& MenuAdditions();
// The name of a control or command id of any template or of the menu; empty when unknown.
const char* IdName(int id);

}  // namespace velmora
