// The captions, labels and menu texts of the windows, in a form both C++ and the resource
// compiler read.
#pragma once

#define VELMORA_DIALOG_FONT "MS Sans Serif"

#define VELMORA_TEXT_MAIN_CAPTION "Velmora"
#define VELMORA_TEXT_LABEL_OUTPUT "M.A.M.E. Output"
#define VELMORA_TEXT_LABEL_ROMLIST "Arcade ROM List"

#define VELMORA_TEXT_MENU_FILE "&File"
#define VELMORA_TEXT_MENU_SETUPPATHS "Setup Mame &Paths"
#define VELMORA_TEXT_MENU_EXIT "E&xit"
#define VELMORA_TEXT_MENU_HELP "&Help"
#define VELMORA_TEXT_MENU_ABOUT "&About"
// The entries that only the Linux program's menu has.
#define VELMORA_TEXT_MENU_REFRESH "&Refresh"
#define VELMORA_TEXT_MENU_USERGUIDE "&User Guide"
#define VELMORA_TEXT_MENU_VIEW "&View"
#define VELMORA_TEXT_MENU_ONLYGAMESTHATRUN "Only Games That &Run"
#define VELMORA_TEXT_MENU_HIDECLONES "Hide &Clones"

#define VELMORA_TEXT_SETUP_CAPTION "Velmora - Path Setup"
#define VELMORA_TEXT_SETUP_HEADING "Velmora Path Setup"
#define VELMORA_TEXT_LABEL_MAMEPATH "Mame Path:"
#define VELMORA_TEXT_LABEL_ROMPATH "Rom Path"
#define VELMORA_TEXT_LABEL_OPTIONS "Mame Options"
#define VELMORA_TEXT_BROWSE "Browse"
// The label "Mame Path:" as the edit's name for assistive technology, which reads no colon.
#define VELMORA_NAME_MAMEPATH "Mame Path"

#define VELMORA_TEXT_ABOUT_CAPTION "About Velmora"
// The About dialog's second line.
#define VELMORA_TEXT_ABOUT_NOTE "Copyright (C) 2026 Tarnwick"

#define VELMORA_TEXT_OK "OK"
#define VELMORA_TEXT_CANCEL "Cancel"
