// How the three sideways games differ on the level runner: gravity, where rows and the level marker are
// placed, the fastest scroll, the exit sensor, when an object's step starts, the screen shake and the
// pools. Everything else about the runner is the same for the three.
#pragma once

#include "game/minigames/runner/LevelRunner.h"

namespace game {

/// The float and its balls.
RunnerRules game1Rules();
/// The submarine.
RunnerRules game2Rules();
/// The ship.
RunnerRules game3Rules();

} // namespace game
