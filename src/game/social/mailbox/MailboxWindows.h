// Gives the popup table the constructors of the mailbox and the windows it leads to.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/popups/PopupTable.h"

namespace game {

void registerMailboxWindows(ClassManager& classes, PopupTable& popups);

} // namespace game
