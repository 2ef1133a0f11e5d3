// Minigame 1 in a whole game opened at the home: the real bar, the real end of a run, and the field on
// virtual time, with a finger that a test moves as a player would.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"
#include "game/data/LanguageManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/game1/Game1Backdrop.h"
#include "game/minigames/game1/Game1Ball.h"
#include "game/minigames/game1/Game1Objects.h"
#include "game/minigames/game1/Game1Scene.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"

#include <fmt/format.h>

namespace game::testing {

class Game1Test : public HomeTest {
protected:
    /// The game entered from the home, waiting on its tap-to-play screen.
    Game1Scene& enterGame(const HomeSave& save = {}) {
        journey = startHome(save);
        return enterFromHome();
    }
    /// The same, in another language or on another screen.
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
    Game1Scene& enterFromHome() {
        scenes().gotoScene(Game1Scene::kName);
        wait(*journey, 100);
        return game();
    }
    /// Waits for the challenge panel and taps the dark screen: the run is on.
    void tapToPlay() { journey->play("wait 1500\ntap 160 240\nwait 600"); }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    engine::Runtime& runtime() { return journey->game().runtime(); }
    ClassManager& all() { return classes(*journey); }
    Game1Scene& game() { return dynamic_cast<Game1Scene&>(*scenes().current()); }
    MiniGameTopBarClass& bar() { return all().get<MiniGameTopBarClass>(); }
    void waitMs(int ms) { wait(*journey, ms); }
    bool endShown() { return scenes().overlay() && scenes().overlayName() == EndMiniGameOverlay::kName; }

    Game1Ball* ball(int i = 0) {
        auto& balls = game().ballGroup();
        return i < balls.numChildren() ? dynamic_cast<Game1Ball*>(&balls.child(i)) : nullptr;
    }
    /// The finger held on the screen at the stage's (x, y); moved once a step.
    void press(float x, float y) { runtime().input().press({x, y}, runtime().time()); }
    void move(float x, float y) { runtime().input().move({x, y}, runtime().time()); }
    void release(float x, float y) { runtime().input().release({x, y}, runtime().time()); }
    /// Objects in play of a kind.
    std::vector<Game1Object*> inPlay(const std::string& kind) {
        std::vector<Game1Object*> objects;
        auto& group = game().runner().objectGroup();
        for (int i = 0; i < group.numChildren(); ++i)
            if (auto* object = dynamic_cast<Game1Object*>(&group.child(i)); object && object->kind() == kind)
                objects.push_back(object);
        return objects;
    }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing
