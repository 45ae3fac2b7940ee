// The small marks before a ROM entry's file name that say whether the emulator can run it.
#pragma once

#include <QIcon>

#include "ui/game_facts.h"

namespace velmora::qt {

// A filled green disc with a tick for a set that runs, a red one with a cross for a set that
// cannot, a grey ring for a file that is no machine; nothing drawn, but the same room taken,
// for one not checked yet, so that every file name starts in the same place.
QIcon MarkIcon(EntryMark mark);

}  // namespace velmora::qt
