// What every minigame scene offers to the frame the games share: the top bar with its pause menu and
// challenge, and the end-of-run overlay. Both reach the game as the scene manager's current scene, so the
// end overlay, shown above the game, finds the game beneath it.
#pragma once

#include "game/core/GameScene.h"

namespace game {

/// What a game hands to the end-of-run overlay at game over.
struct EndMiniGameParams {
    /// Coins collected in the run: 1 a coin, 5 a diamond.
    int money = 0;
    int points = 0;
    /// Seconds counted since the scene was entered, across replays.
    int secondsPlaying = 0;
    /// 1 to 4.
    int minigameNum = 1;
    /// 20 or 50 when the run's challenge is met, else 0.
    int challengeReward = 0;
};

class MiniGameScene : public GameScene {
public:
    using GameScene::GameScene;

    bool isMiniGame() const override { return true; }

    /// Begins a run; the top bar calls it when the tap-to-play screen has faded.
    virtual void restartGame() {}
    /// Puts the play field back and builds the pet again; `full` also resets the top bar and prepares the
    /// next run.
    virtual void cleanGame(bool /*full*/ = false) {}
    /// A toggle: pauses a running game, or resumes a paused one unless it is over.
    virtual void pauseGame() {}
    /// One needs tick.
    virtual void updateStatsLoop() {}

    /// The run has ended by the game's own rule.
    bool gameOver = false;
    bool isGamePaused = false;
    int secondsPlaying = 0;
};

} // namespace game
