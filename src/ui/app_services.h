// Everything the windows of the core need from a front end.
#pragma once

#include "launch/launch_game.h"
#include "settings/settings_sections.h"
#include "settings/settings_store.h"
#include "ui/dialog.h"
#include "ui/file_picker.h"
#include "ui/game_names.h"
#include "ui/message_box.h"
#include "ui/user_guide.h"

namespace velmora {

struct AppServices {
    DialogRunner& dialogs;
    FilePicker& picker;
    SettingsStore& settings;
    MessageBoxService& messageBox;
    GameNamesSource& gameNames;
    LaunchServices launch;
    // Where a front end offers the guide in its menu; none elsewhere.
    UserGuide* guide = nullptr;
    // Where the settings keep sections of their own, for the list's views; none elsewhere.
    SettingsSections* sections = nullptr;
};

}  // namespace velmora
