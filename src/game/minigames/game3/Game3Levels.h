// The stretches of the lava cave, in the order the table keeps them: each is a list of rows (where across
// and how far behind the stretch's start line, what, which colour, which combo group). The runner draws
// them at random, never the same one twice in a row.
#pragma once

#include "game/minigames/runner/LevelRunner.h"

#include <vector>

namespace game::game3 {

std::vector<Level> game3Levels();

} // namespace game::game3
