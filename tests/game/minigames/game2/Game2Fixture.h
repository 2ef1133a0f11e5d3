// Minigame 2 in a whole game opened at the home: the real bar, the real end of a run and the sea on
// virtual time, with a finger that a test holds down and lets go as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/minigames/game2/Game2Scene.h"
#include "game/minigames/game2/SeaObject.h"
#include "game/minigames/runner/SidewaysGameFixture.h"

#include <fmt/format.h>

namespace game::testing {

class Game2Test : public SidewaysGameTest<Game2Scene, game2::SeaObject> {
protected:
    game2::Submarine& submarine() { return game().submarine(); }

    /// The finger down anywhere on the sea, and up again.
    void hold() { runtime().input().press({160, 240}, runtime().time()); }
    void letGo() { runtime().input().release({160, 240}, runtime().time()); }
};

} // namespace game::testing
