// The templates' controls, positions, texts and styles, and the main menu.
#include "res/dialog_layout.h"

#include "res/resource.h"
#include "res/window_styles.h"
#include "res/window_texts.h"

namespace velmora {
namespace {

using namespace style;

// The values Windows gives IDOK and IDCANCEL, spelled out because this file includes no Windows
// header.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
// Every label and the About box's icon carry this id; IdName skips it, so no control name is ever
// found for -1.
constexpr int kNoId = -1;

// kGroup shares its bit with kMinimizeBox; on a control it starts a new group for arrow-key
// movement, so each label ends the group of the controls before it.
constexpr std::uint32_t kLabel = kStaticLeft | kChild | kVisible | kGroup;
// Auto horizontal scroll lets a path or option line longer than the box be typed. The options edit
// uses this style too, though it is wider.
constexpr std::uint32_t kPathEdit =
    kEditLeft | kEditAutoHScroll | kChild | kVisible | kBorder | kTabStop;

// Each brace list follows DialogLayout's field order: id, extended, caption, x, y, width, height,
// style, exStyle, font, point size, menu id, controls. Each control follows ControlLayout's order.
// Since the list order is the tab order, the main dialog's list and output edit come before their
// labels and name themselves through accessibleName. Adjacent literals join, so the first Browse
// button is named "Browse Mame Path". Only the main dialog is extended, visible from the start, an
// app window, and has the menu IDR_MAINMENU.
std::vector<DialogLayout> MakeLayouts() {
    return {
        {IDD_ABOUTBOX,
         false,
         VELMORA_TEXT_ABOUT_CAPTION,
         0,
         0,
         252,
         55,
         kModalFrame | kPopup | kCaption | kSetFont,
         0,
         VELMORA_DIALOG_FONT,
         8,
         0,
         {
             {kNoId, "", ControlClass::Static, "", IDR_MAINFRAME, 11, 17, 21, 20,
              kStaticIcon | kChild | kVisible, 0},
             {IDC_VERSION, "IDC_VERSION", ControlClass::Static, "", 0, 40, 10, 186, 8,
              kStaticLeft | kStaticNoPrefix | kChild | kVisible | kGroup, 0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_ABOUT_NOTE, 0, 40, 25, 119, 8, kLabel,
              0},
             {kIdOk, "IDOK", ControlClass::Button, VELMORA_TEXT_OK, 0, 195, 34, 50, 14,
              kDefPushButton | kChild | kVisible | kGroup | kTabStop, 0},
         }},
        {IDD_VELMORA_DIALOG,
         true,
         VELMORA_TEXT_MAIN_CAPTION,
         0,
         0,
         368,
         246,
         kModalFrame | kCenter | kPopup | kVisible | kCaption | kSysMenu | kMinimizeBox | kSetFont,
         kExAppWindow,
         VELMORA_DIALOG_FONT,
         8,
         IDR_MAINMENU,
         {
             {IDC_ROMLIST, "IDC_ROMLIST", ControlClass::ListBox, "", 0, 7, 16, 354, 113,
              kListSort | kListNotify | kListNoIntegralHeight | kChild | kVisible | kBorder |
                  kVScroll | kTabStop,
              kExStaticEdge, VELMORA_TEXT_LABEL_ROMLIST},
             {IDC_OUTPUT, "IDC_OUTPUT", ControlClass::Edit, "", 0, 7, 143, 354, 98,
              kEditLeft | kEditMultiLine | kEditAutoVScroll | kEditAutoHScroll | kChild | kVisible |
                  kBorder | kVScroll | kHScroll | kTabStop,
              kExStaticEdge, VELMORA_TEXT_LABEL_OUTPUT},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_LABEL_OUTPUT, 0, 7, 131, 99, 9, kLabel,
              0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_LABEL_ROMLIST, 0, 7, 7, 80, 8, kLabel,
              0},
         }},
        {IDD_PATHSETUP,
         false,
         VELMORA_TEXT_SETUP_CAPTION,
         0,
         0,
         335,
         154,
         kSysModal | kModalFrame | kPopup | kCaption | kSetFont,
         0,
         VELMORA_DIALOG_FONT,
         8,
         0,
         {
             {kIdOk, "IDOK", ControlClass::Button, VELMORA_TEXT_OK, 0, 88, 133, 50, 14,
              kDefPushButton | kChild | kVisible | kTabStop, 0},
             {kIdCancel, "IDCANCEL", ControlClass::Button, VELMORA_TEXT_CANCEL, 0, 198, 133, 50, 14,
              kPushButton | kChild | kVisible | kTabStop, 0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_SETUP_HEADING, 0, 80, 22, 174, 11,
              kStaticCenter | kStaticCenterImage | kChild | kVisible | kGroup, 0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_LABEL_MAMEPATH, 0, 19, 57, 39, 8,
              kLabel, 0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_LABEL_ROMPATH, 0, 19, 81, 32, 8, kLabel,
              0},
             {kNoId, "", ControlClass::Static, VELMORA_TEXT_LABEL_OPTIONS, 0, 19, 105, 46, 8,
              kLabel, 0},
             {IDC_MAMEPATH, "IDC_MAMEPATH", ControlClass::Edit, "", 0, 76, 52, 181, 14, kPathEdit,
              kExStaticEdge, VELMORA_NAME_MAMEPATH},
             {IDC_ROMPATH, "IDC_ROMPATH", ControlClass::Edit, "", 0, 76, 76, 181, 14, kPathEdit,
              kExStaticEdge, VELMORA_TEXT_LABEL_ROMPATH},
             {IDC_MAMEOPTIONS, "IDC_MAMEOPTIONS", ControlClass::Edit, "", 0, 76, 100, 241, 14,
              kPathEdit, kExStaticEdge, VELMORA_TEXT_LABEL_OPTIONS},
             {IDC_BROWSE_MAME, "IDC_BROWSE_MAME", ControlClass::Button, VELMORA_TEXT_BROWSE, 0, 267,
              52, 50, 14, kPushButton | kChild | kVisible | kTabStop, kExStaticEdge,
              VELMORA_TEXT_BROWSE " " VELMORA_NAME_MAMEPATH},
             {IDC_BROWSE_ROMS, "IDC_BROWSE_ROMS", ControlClass::Button, VELMORA_TEXT_BROWSE, 0, 267,
              76, 50, 14, kPushButton | kChild | kVisible | kTabStop, kExStaticEdge,
              VELMORA_TEXT_BROWSE " " VELMORA_TEXT_LABEL_ROMPATH},
         }},
    };
}

// An entry with null text, id 0 and an empty name is a separator. It sits between Setup Mame Paths
// and Exit.
std::vector<MenuPopup> MakeMenu() {
    return {
        {VELMORA_TEXT_MENU_FILE,
         {{VELMORA_TEXT_MENU_SETUPPATHS, ID_FILE_SETUPPATHS, "ID_FILE_SETUPPATHS"},
          {nullptr, 0, ""},
          {VELMORA_TEXT_MENU_EXIT, ID_FILE_EXIT, "ID_FILE_EXIT"}}},
        {VELMORA_TEXT_MENU_HELP, {{VELMORA_TEXT_MENU_ABOUT, ID_HELP_ABOUT, "ID_HELP_ABOUT"}}},
    };
}

// Refresh follows Setup Mame Paths in File. View is not in the menu, so it is made before Help.
// Help's additions have after 0, so User Guide and then a separator come before About. Only the
// two View entries are checkable, and they have no shortcut.
std::vector<MenuAddition> MakeMenuAdditions() {
    return {
        {VELMORA_TEXT_MENU_FILE,
         ID_FILE_SETUPPATHS,
         {{VELMORA_TEXT_MENU_REFRESH, ID_FILE_REFRESH, "ID_FILE_REFRESH", "F5"}}},
        {VELMORA_TEXT_MENU_VIEW,
         0,
         {{VELMORA_TEXT_MENU_ONLYGAMESTHATRUN, ID_VIEW_ONLYGAMESTHATRUN,
           "ID_VIEW_ONLYGAMESTHATRUN", "", true},
          {VELMORA_TEXT_MENU_HIDECLONES, ID_VIEW_HIDECLONES, "ID_VIEW_HIDECLONES", "", true}}},
        {VELMORA_TEXT_MENU_HELP,
         0,
         {{VELMORA_TEXT_MENU_USERGUIDE, ID_HELP_USERGUIDE, "ID_HELP_USERGUIDE", "F1"},
          {nullptr, 0, ""}}},
    };
}

}  // namespace

// The function-local static is built once, on the first call, with initialisation that C++ makes
// thread-safe. The reference, and the pointers that FindDialogLayout and IdName hand out into it,
// stay valid until the program exits.
const std::vector<DialogLayout>& DialogLayouts() {
    static const std::vector<DialogLayout> layouts = MakeLayouts();
    return layouts;
}

const std::vector<MenuPopup>& MainMenuLayout() {
    static const std::vector<MenuPopup> menu = MakeMenu();
    return menu;
}

const std::vector<MenuAddition>& MenuAdditions() {
    static const std::vector<MenuAddition> additions = MakeMenuAdditions();
    return additions;
}

// A linear search over the three templates that returns the first match. A string id such as
// IDS_ABOUTBOX (101) gives null.
const DialogLayout* FindDialogLayout(unsigned id) {
    for (const DialogLayout& layout : DialogLayouts()) {
        if (layout.id == id) {
            return &layout;
        }
    }
    return nullptr;
}

// Controls are searched first, then the menu, then the additions, and the first match wins. IDOK
// (1) is in both About and Path Setup, and either gives "IDOK".
const char* IdName(int id) {
    for (const DialogLayout& layout : DialogLayouts()) {
        for (const ControlLayout& control : layout.controls) {
            if (control.id == id && control.id != kNoId) {
                return control.name;
            }
        }
    }
    for (const MenuPopup& popup : MainMenuLayout()) {
        for (const MenuEntry& entry : popup.entries) {
            // A separator is skipped by its null text, so IdName(0) finds nothing among the
            // entries. Command ids such as 32771 fit in int, so the cast keeps them.
            if (entry.text != nullptr && static_cast<int>(entry.id) == id) {
                return entry.name;
            }
        }
    }
    for (const MenuAddition& addition : MenuAdditions()) {
        for (const MenuEntry& entry : addition.entries) {
            if (entry.text != nullptr && static_cast<int>(entry.id) == id) {
                return entry.name;
            }
        }
    }
    // An unknown id gives an empty string, never null.
    return "";
}

}  // namespace velmora
