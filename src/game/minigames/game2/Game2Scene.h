// Minigame 2, the submarine: a sideways run under the sea. The pet sits in a little submarine on the left
// while the sea scrolls past; holding a finger down lifts it, letting go lets it sink. Bubbles pop for
// score, whole groups of them reveal hidden coins and prizes, coins and diamonds pay, and a shield keeps
// the bombs, fish and rockets off for a few seconds. Anything dangerous that touches the submarine
// without a shield ends the run.
#pragma once

#include "game/minigames/game2/SeaBackdrop.h"
#include "game/minigames/game2/Submarine.h"
#include "game/minigames/runner/RunnerScene.h"

#include <string_view>

namespace game::game2 {
class SeaObject;
} // namespace game::game2

namespace game {

class Game2Scene : public RunnerScene {
public:
    static constexpr const char* kName = "scripts.minigames.Game2Scene";
    static constexpr int kGameNum = 2;
    static constexpr const char* kSheet = "minigame2atlas";

    Game2Scene(engine::Runtime& runtime, ClassManager& classes);

    /// Launches one rocket, announced by its warning sign.
    void createRocket();
    /// A small bubble that rises and fades; a drifting one is left behind by the scroll.
    void createSmallBubble(float x, float y, bool drifting);

    // What the sea's objects reach.
    using MiniGameScene::classes;
    MiniGameHud& bar() const { return hud(); }
    engine::PhysicsWorld& physics() { return world(); }
    engine::Picture seaFrame(std::string_view name) const;
    engine::Group& warningGroup() const { return *warningGroup_; }

    // What tests and the player's bot look at.
    game2::Submarine& submarine() const { return *submarine_; }
    engine::Rectangle& touchArea() const { return *touchArea_; }
    bool isTouching() const { return isTouching_; }
    engine::TimerHandle rocketTimer;

protected:
    void buildBackdrop(engine::Group& view) override;
    RunnerObject& buildObject(engine::Group& parking, const std::string& kind,
                              const std::string& color) override;
    void buildPlayField(engine::Group& view, engine::Group& field) override;
    void gameLoop() override;
    void resetPlay() override;
    void cleanPlayField() override;
    void startPlay() override;
    void pausePlay() override;
    void resumePlay() override;
    void stopPlay() override;
    void startListening() override;
    void stopListening() override;

private:
    void buildWalls(engine::Group& field);
    bool onTouch(const engine::Touch& touch);
    void releaseTouch();
    void onSubmarineContact(const engine::Contact& contact);
    void crash();
    void startRocketsForLevel();
    void removeWarnings();
    void rebuildSubmarineView();

    game2::SeaBackdrop backdrop_;
    engine::Handle<game2::Submarine> submarine_;
    engine::Handle<engine::Group> smallBubblesGroup_;
    engine::Handle<engine::Group> warningGroup_;
    engine::Handle<engine::Rectangle> touchArea_;
    bool isTouching_ = false;
    bool listening_ = false;
};

} // namespace game
