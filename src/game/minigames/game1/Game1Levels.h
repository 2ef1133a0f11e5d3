// The levels of minigame 1: stretches of bricks, birds, coins and badges that the runner draws at random,
// one after another. Any two in a row fit in the pools together.
#pragma once

#include "game/minigames/runner/LevelRunner.h"

#include <vector>

namespace game::game1 {

std::vector<Level> game1Levels();

} // namespace game::game1
