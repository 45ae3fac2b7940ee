// Everything the windows of the core need from a front end.
#pragma once

#include "launch/launch_game.h"
#include "settings/settings_store.h"
#include "ui/dialog.h"
#include "ui/file_picker.h"
#include "ui/game_names.h"
#include "ui/message_box.h"

namespace velmora {

struct AppServices {
    DialogRunner& dialogs;
    FilePicker& picker;
    SettingsStore& settings;
    MessageBoxService& messageBox;
    GameNamesSource& gameNames;
    LaunchServices launch;
};

}  // namespace velmora
