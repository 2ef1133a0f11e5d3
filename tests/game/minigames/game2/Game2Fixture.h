// Minigame 2 in a whole game opened at the home: the real bar, the real end of a run and the sea on
// virtual time, with a finger that a test holds down and lets go as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/game2/Game2Scene.h"
#include "game/minigames/game2/SeaObject.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"

#include <fmt/format.h>

namespace game::testing {

class Game2Test : public HomeTest {
protected:
    /// The game entered from the home, waiting on its tap-to-play screen.
    Game2Scene& enterGame(const HomeSave& save = {}) {
        journey = startHome(save);
        scenes().gotoScene(Game2Scene::kName);
        wait(*journey, 100);
        return game();
    }
    /// Waits for the challenge panel and taps the dark screen: the run is on.
    void tapToPlay() { journey->play("wait 1500\ntap 160 240\nwait 600"); }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    engine::Runtime& runtime() { return journey->game().runtime(); }
    ClassManager& all() { return classes(*journey); }
    Game2Scene& game() { return dynamic_cast<Game2Scene&>(*scenes().current()); }
    MiniGameTopBarClass& bar() { return all().get<MiniGameTopBarClass>(); }
    Submarine& submarine() { return game().submarine(); }
    void waitMs(int ms) { wait(*journey, ms); }
    bool endShown() { return scenes().overlay() && scenes().overlayName() == EndMiniGameOverlay::kName; }

    /// The finger down anywhere on the sea, and up again.
    void hold() { runtime().input().press({160, 240}, runtime().time()); }
    void letGo() { runtime().input().release({160, 240}, runtime().time()); }

    /// Objects in play of a kind.
    std::vector<SeaObject*> inPlay(const std::string& kind) {
        std::vector<SeaObject*> objects;
        auto& group = game().runner().objectGroup();
        for (int i = 0; i < group.numChildren(); ++i)
            if (auto* object = dynamic_cast<SeaObject*>(&group.child(i)); object && object->kind() == kind)
                objects.push_back(object);
        return objects;
    }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing
