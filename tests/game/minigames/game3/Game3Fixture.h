// The lava cave in a whole game opened at the home: the real top bar, the real end of a run and the field
// on virtual time, with a finger that a test moves as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/game3/Game3Bricks.h"
#include "game/minigames/game3/Game3Creatures.h"
#include "game/minigames/game3/Game3Pickups.h"
#include "game/minigames/game3/Game3Scene.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"

#include <fmt/format.h>

namespace game::testing {

class Game3Test : public HomeTest {
protected:
    /// The game entered from the home, waiting on its tap-to-play screen.
    Game3Scene& enterGame(const HomeSave& save = {}) {
        journey = startHome(save);
        scenes().gotoScene(Game3Scene::kName);
        wait(*journey, 100);
        return game();
    }
    /// The game on stretches of the test's own: by default two empty ones, so that only what a test
    /// places is in play.
    Game3Scene& enterQuietGame(std::vector<Level> levels = {{}, {}}) {
        journey = startHome();
        auto& registry = all();
        scenes().add(kQuietGame, [&registry, levels](engine::Runtime& runtime) {
            return std::make_unique<Game3Scene>(runtime, registry, levels);
        });
        scenes().gotoScene(kQuietGame);
        wait(*journey, 100);
        return game();
    }
    static constexpr const char* kQuietGame = "test.game3";
    /// Waits for the challenge panel and taps the dark screen: the run is on.
    void tapToPlay() { journey->play("wait 1500\ntap 160 240\nwait 600"); }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    engine::Runtime& runtime() { return journey->game().runtime(); }
    ClassManager& all() { return classes(*journey); }
    Game3Scene& game() { return dynamic_cast<Game3Scene&>(*scenes().current()); }
    MiniGameTopBarClass& bar() { return all().get<MiniGameTopBarClass>(); }
    void waitMs(int ms) { wait(*journey, ms); }
    bool endShown() { return scenes().overlay() && scenes().overlayName() == EndMiniGameOverlay::kName; }

    /// The finger on the stage's (x, y).
    void press(engine::Point at) { runtime().input().press(at, runtime().time()); }
    void move(engine::Point at) { runtime().input().move(at, runtime().time()); }
    void release(engine::Point at) { runtime().input().release(at, runtime().time()); }
    /// Where a point of the field shows on the stage.
    engine::Point onStage(engine::Point field) { return game().gameGroup().toStage(field); }

    /// Objects in play of a kind, in the order they were placed.
    template <typename Kind = game3::Game3Object>
    std::vector<Kind*> inPlay(std::string_view kind = {}) {
        std::vector<Kind*> objects;
        auto& group = game().runner().objectGroup();
        for (int i = 0; i < group.numChildren(); ++i)
            if (auto* object = dynamic_cast<Kind*>(&group.child(i));
                object && (kind.empty() || object->kind() == kind))
                objects.push_back(object);
        return objects;
    }
    /// Puts one object of a kind into play at a field point, already on screen.
    template <typename Kind>
    Kind& placeOnScreen(std::string kind, engine::Point at, std::string color = {},
                        std::optional<int> group = std::nullopt) {
        auto& runner = game().runner();
        auto* object = runner.createObjectFromRow({.x = at.x,
                                                   .y = at.y - runner.rules().rowOffset,
                                                   .kind = std::move(kind),
                                                   .color = std::move(color),
                                                   .group = group});
        if (!object)
            throw std::runtime_error("no parked object of that kind");
        object->onScreen();
        return dynamic_cast<Kind&>(*object);
    }

    /// A challenge counter of the run so far.
    int counter(ChallengeCounter which) { return bar().challengeProgress()[which]; }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing
