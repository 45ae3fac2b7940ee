// The main window's menu bar, built from the template's menu and the entries added to it.
#pragma once

#include <QAction>
#include <functional>
#include <map>
#include <vector>

#include "res/dialog_layout.h"

class QMenuBar;

namespace velmora::qt {

// Fills menuBar with menu's pop-ups and then the additions, each addition after the command
// it follows, a pop-up that menu lacks before the last one. Every entry gives its command to
// command when chosen. Returns the entries by command.
std::map<unsigned, QAction*> BuildMainMenu(QMenuBar& menuBar, const std::vector<MenuPopup>& menu,
                                           const std::vector<MenuAddition>& additions,
                                           const std::function<void(unsigned id)>& command);

}  // namespace velmora::qt
