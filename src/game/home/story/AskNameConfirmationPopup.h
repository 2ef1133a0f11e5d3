// The window that asks the player to confirm the pet's name before the story goes on: yes hatches the egg
// under that name, no brings the keyboard back with the name as it was typed.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"

#include <memory>
#include <string>

namespace game {

class AskNameConfirmationPopup {
public:
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, const std::string& name);
};

} // namespace game
