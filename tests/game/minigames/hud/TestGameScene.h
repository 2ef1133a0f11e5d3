// A minigame with no play field: it keeps the frame's calls on the scene, pauses and ends when a test
// says so, and reports what it was asked, so that the top bar and the end overlay can be tried in a whole
// game with real taps.
#pragma once

#include "game/core/GlobalData.h"
#include "game/minigames/MiniGameScene.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"
#include "game/pet/PlayerController.h"
#include "journeys/Journey.h"

#include <fmt/format.h>

namespace game::testing {

class TestGameScene : public MiniGameScene {
public:
    static constexpr const char* kName = "scripts.minigames.TestGameScene";

    TestGameScene(engine::Runtime& runtime, ClassManager& classes, int gameNum)
        : MiniGameScene(runtime, classes, gameNum) {}

    /// Runs begun, and full cleans for the next run.
    int runs = 0;
    int cleans = 0;

protected:
    void buildGame(engine::Group&) override {}
    void startRun() override { ++runs; }
    void cleanField() override {}
    void cleanForNextRun() override { ++cleans; }
};

/// A whole game that enters the test minigame for game `gameNum`.
class MiniGameJourneyTest : public journeys::JourneyTest {
protected:
    void enter(int gameNum, const journeys::JourneyOptions& options = {}) {
        journey = start(options);
        auto& classes = journey->game().classes();
        scenes().add(TestGameScene::kName, [&classes, gameNum](engine::Runtime& runtime) {
            return std::make_unique<TestGameScene>(runtime, classes, gameNum);
        });
        journey->play("wait 300");
        scenes().gotoScene(TestGameScene::kName);
        journey->play("wait 100");
    }
    engine::SceneManager& scenes() { return journey->game().runtime().scenes(); }
    ClassManager& classes() { return journey->game().classes(); }
    MiniGameTopBarClass& bar() { return classes().get<MiniGameTopBarClass>(); }
    TestGameScene& game() { return dynamic_cast<TestGameScene&>(*scenes().current()); }
    /// Taps the middle of a node, wherever the bar's turn puts it on the stage.
    void tapOn(const engine::Node& node) {
        const auto at = node.parent()->toStage({node.x, node.y});
        journey->play(fmt::format("tap {} {}\nwait 50", at.x, at.y));
    }
    /// Waits for the panel, taps the dark screen and waits for the fade: the run has started.
    void startRun() { journey->play("wait 1500\ntap 160 240\nwait 600"); }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing
