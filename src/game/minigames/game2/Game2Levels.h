// The submarine's levels: stretches of bubbles, coins, pickups, bombs and fish that scroll past the pet,
// drawn at random one after another. The first two are the classic openers; the rest are ours. Each level
// leaves a way through its hazards, two levels in a row never ask the pools for more than they hold, and
// together they give every challenge of the game something to be met with: coin lanes free of bubbles,
// bubble fields free of coins, and shields that come just before the fish and the bombs.
#pragma once

#include "game/minigames/runner/LevelRunner.h"

#include <vector>

namespace game::game2 {

/// Every level of the submarine, in table order.
std::vector<Level> game2Levels();

} // namespace game::game2
