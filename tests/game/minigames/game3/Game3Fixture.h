// The lava cave in a whole game opened at the home: the real top bar, the real end of a run and the field
// on virtual time, with a finger that a test moves as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/minigames/game3/Game3Bricks.h"
#include "game/minigames/game3/Game3Creatures.h"
#include "game/minigames/game3/Game3Pickups.h"
#include "game/minigames/game3/Game3Scene.h"
#include "game/minigames/runner/SidewaysGameFixture.h"

#include <fmt/format.h>

namespace game::testing {

class Game3Test : public SidewaysGameTest<Game3Scene, game3::Game3Object> {
protected:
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

    /// The finger on the stage's (x, y).
    void press(engine::Point at) { runtime().input().press(at, runtime().time()); }
    void move(engine::Point at) { runtime().input().move(at, runtime().time()); }
    void release(engine::Point at) { runtime().input().release(at, runtime().time()); }
    /// Where a point of the field shows on the stage.
    engine::Point onStage(engine::Point field) { return game().gameGroup().toStage(field); }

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
};

} // namespace game::testing
