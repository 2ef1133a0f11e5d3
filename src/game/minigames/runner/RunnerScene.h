// A sideways game on the level runner: the run flow every minigame follows, with the runner's pools,
// levels, parking and screen shake wired into it. Games 1 to 3 derive from this and add their player,
// their objects and their own rules.
#pragma once

#include "game/minigames/MiniGameScene.h"
#include "game/minigames/runner/LevelRunner.h"

namespace game {

class RunnerScene : public MiniGameScene {
public:
    RunnerScene(engine::Runtime& runtime, ClassManager& classes, int minigameNum, RunnerRules rules,
                std::vector<Level> levels);

    LevelRunner& runner() { return runner_; }
    /// The play field at the screen's centre; only while the scene is entered.
    engine::Group& gameGroup() const { return *gameGroup_; }
    bool gameLoopRunning() const { return gameLoop_.running(); }

protected:
    /// Under the play field.
    virtual void buildBackdrop(engine::Group& /*view*/) {}
    /// One pooled object of a kind and colour, built into `parking` with its body.
    virtual RunnerObject& buildObject(engine::Group& parking, const std::string& kind,
                                      const std::string& color) = 0;
    /// The player, the walls and the touch area, over the pools.
    virtual void buildPlayField(engine::Group& /*view*/, engine::Group& /*field*/) {}
    /// The game's own part of every frame of a run.
    virtual void gameLoop() {}
    /// The game's own state for a new run, and its player back at the start with a new pet view.
    virtual void resetPlay() {}
    virtual void cleanPlayField() {}
    /// The game's input and anything else it starts with a run, before the first level.
    virtual void startPlay() {}
    virtual void pausePlay() {}
    virtual void resumePlay() {}
    /// The scene leaves: the game's own timers end.
    virtual void stopPlay() {}

private:
    void buildGame(engine::Group& view) final;
    void resetRun() final;
    void startRun() final;
    void cleanField() final;
    void pauseRun() final;
    void resumeRun() final;
    void stopRun() final;
    void frame();

    LevelRunner runner_;
    engine::Handle<engine::Group> gameGroup_;
    engine::FrameListener gameLoop_{*this, [this] { frame(); }};
};

} // namespace game
