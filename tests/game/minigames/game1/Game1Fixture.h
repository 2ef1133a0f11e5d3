// Minigame 1 in a whole game opened at the home: the real bar, the real end of a run, and the field on
// virtual time, with a finger that a test moves as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/data/LanguageManager.h"
#include "game/minigames/game1/Game1Backdrop.h"
#include "game/minigames/game1/Game1Ball.h"
#include "game/minigames/game1/Game1Objects.h"
#include "game/minigames/game1/Game1Scene.h"
#include "game/minigames/runner/SidewaysGameFixture.h"

#include <fmt/format.h>

namespace game::testing {

class Game1Test : public SidewaysGameTest<Game1Scene, game1::Game1Object> {
protected:
    using SidewaysGameTest::enterGame;
    /// The game entered from the home, in another language or on another screen.
    Game1Scene& enterGame(std::string language, engine::ScreenShape screen) {
        {
            auto first = start({.screen = screen, .language = language, .now = firstRun});
            auto& database = classes(*first).get<DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            database.updateValues({.table = "prefs",
                                   .columns = {"language"},
                                   .values = {LanguageManager::fromDevice(language)}});
            database.updateValues({.table = "user",
                                   .columns = {"zibuName", "created"},
                                   .values = {"Pip", std::int64_t(firstRun)}});
        }
        journey = start({.screen = screen, .language = std::move(language), .now = firstRun + 1});
        wait(*journey, 1100);
        return enterFromHome();
    }

    game1::Game1Ball* ball(int i = 0) {
        auto& balls = game().ballGroup();
        return i < balls.numChildren() ? dynamic_cast<game1::Game1Ball*>(&balls.child(i)) : nullptr;
    }
    /// The finger held on the screen at the stage's (x, y); moved once a step.
    void press(float x, float y) { runtime().input().press({x, y}, runtime().time()); }
    void move(float x, float y) { runtime().input().move({x, y}, runtime().time()); }
    void release(float x, float y) { runtime().input().release({x, y}, runtime().time()); }
};

} // namespace game::testing
