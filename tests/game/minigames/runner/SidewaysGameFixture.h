// A sideways game in a whole game opened at the home: the real top bar, the real end of a run and the
// field on virtual time. Each game's own fixture adds its finger and its shortcuts.
#pragma once

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"
#include "game/home/HomeJourney.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace game::testing {

template <class Scene, class Object>
class SidewaysGameTest : public HomeTest {
protected:
    /// The game entered from the home, waiting on its tap-to-play screen.
    Scene& enterGame(const HomeSave& save = {}) {
        journey = startHome(save);
        return enterFromHome();
    }
    Scene& enterFromHome() {
        scenes().gotoScene(Scene::kName);
        wait(*journey, 100);
        return game();
    }
    /// Waits for the challenge panel and taps the dark screen: the run is on.
    void tapToPlay() { journey->play("wait 1500\ntap 160 240\nwait 600"); }

    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    engine::Runtime& runtime() { return journey->game().runtime(); }
    ClassManager& all() { return classes(*journey); }
    Scene& game() { return dynamic_cast<Scene&>(*scenes().current()); }
    MiniGameTopBarClass& bar() { return all().template get<MiniGameTopBarClass>(); }
    void waitMs(int ms) { wait(*journey, ms); }
    bool endShown() { return scenes().overlay() && scenes().overlayName() == EndMiniGameOverlay::kName; }
    /// Where a look test leaves its pictures: ZIBU_LOOK_DIR when it is set, to keep them, else the test's
    /// own data folder.
    std::filesystem::path lookFolder() {
        const char* keep = std::getenv("ZIBU_LOOK_DIR");
        const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dataDir / "look";
        std::filesystem::create_directories(folder);
        return folder;
    }

    /// Objects in play of a kind (of every kind when none is named), in the order they were placed.
    template <typename Kind = Object>
    std::vector<Kind*> inPlay(std::string_view kind = {}) {
        std::vector<Kind*> objects;
        auto& group = game().runner().objectGroup();
        for (int i = 0; i < group.numChildren(); ++i)
            if (auto* object = dynamic_cast<Kind*>(&group.child(i));
                object && (kind.empty() || object->kind() == kind))
                objects.push_back(object);
        return objects;
    }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing
