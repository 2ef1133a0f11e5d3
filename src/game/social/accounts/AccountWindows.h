// Gives the popup table the constructors of the account windows, and the scene table the auxiliary scene.
#pragma once

#include "engine/scenes/SceneManager.h"
#include "game/core/ClassManager.h"
#include "game/gui/popups/PopupTable.h"

namespace game {

void registerAccountWindows(ClassManager& classes, PopupTable& popups);
void registerAccountScenes(ClassManager& classes, engine::SceneManager& scenes);

} // namespace game
