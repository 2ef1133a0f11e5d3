// What every minigame scene offers to the frame the four games share (the HUD, its pause menu and the
// end-of-run overlay), and the run flow they all follow: tap to play, run, pause and resume, game over,
// the end overlay, and play again or home. A game derives from MiniGameScene, fills in the hooks for its
// own play field, and calls `endRun` from its own game-over rule.
#pragma once

#include "engine/display/Picture.h"
#include "engine/motion/Timers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameScene.h"
#include "game/gui/Sheets.h"
#include "game/minigames/Challenges.h"

#include <chrono>
#include <string_view>

namespace game {

class ClassManager;

/// The record a game hands to the end overlay as its params.
struct EndMiniGameParams {
    /// Coins collected in the run: 1 a coin, 5 a diamond.
    int money = 0;
    int points = 0;
    /// Counted since the scene was entered, across replays.
    int secondsPlaying = 0;
    int minigameNum = 1;
    /// 20 or 50 when the run's challenge is complete, else 0.
    int challengeReward = 0;
};

/// The minigame HUD as the game scenes reach it: one object for the whole run of the app, found in the
/// registry as this interface. Each scene builds its view when it is created; the view dies with the scene.
class MiniGameHud {
public:
    virtual ~MiniGameHud() = default;

    /// Resets the HUD and builds its view into `parent`, turned for the sideways games.
    virtual engine::Group& newMiniGameTopBarWithRotationForGameNum(engine::Group& parent, bool rotated,
                                                                   int gameNum) = 0;
    /// Redraws the need bars of the view.
    virtual void updateView() = 0;
    virtual void reset() = 0;
    /// The dark tap-to-play screen with a new challenge; the curtain opens.
    virtual void setupNewGame() = 0;
    /// Pauses a started run that is not over, through the scene's `pauseGame`, and shows the pause menu.
    virtual void pauseGame() = 0;

    virtual int coins() const = 0;
    virtual int points() const = 0;
    virtual void addPoints(int points) = 0;
    virtual void addCoins(int coins) = 0;
    virtual void addChallengeEvent(ChallengeCounter counter) = 0;

    virtual bool challengeComplete() const = 0;
    virtual bool challengeFailed() const = 0;
    virtual void setChallengeFailed(bool failed) = 0;
    /// Slides the challenge in; `failed` shows the cross.
    virtual void showChallengeAnimated(bool failed) = 0;
    virtual int getChallengeReward() const = 0;
    /// How far the bar's score, coins and need bars reach in from the top edge of the screen.
    virtual float stripDepth() const { return 0; }
};

class MiniGameScene : public GameScene {
public:
    static constexpr const char* kEndOverlay = "scripts.minigames.EndMiniGameOverlay";
    static constexpr const char* kHomeScene = "scripts.scenes.PlayScene";
    static constexpr const char* kSoundGroup = "minigames";
    /// Whichever game is played keeps its sheets under this name.
    static constexpr const char* kSheetKeeper = "minigames";
    static constexpr const char* kMusic = "minigameloop";
    /// The pictures every minigame and its frame share: coins, shines, badges and buttons.
    static constexpr const char* kCommonSheet = "minigamecommonatlas";
    static constexpr auto kNeedsTick = std::chrono::milliseconds(2000);
    static constexpr auto kSecondTick = std::chrono::milliseconds(1000);

    MiniGameScene(engine::Runtime& runtime, ClassManager& classes, int minigameNum);

    /// What a game keeps loaded while it is played: its own sheet and the shared one.
    static SheetSet keptSheets(int minigameNum);

    int minigameNum() const { return minigameNum_; }
    /// Games 1 to 3 are played sideways.
    bool isSideways() const { return minigameNum_ <= 3; }
    /// A sound effect of the minigames.
    void playSound(std::string_view id) const;
    /// A picture of the sheet every minigame shares.
    engine::Picture commonFrame(std::string_view name) const;

    // The scene's life; a game adds its share through the hooks below.
    void create(engine::Group& view, const std::any& params) final;
    void willShow() final;
    void didShow() final;
    void willHide() final;
    void didHide() final;
    void destroy() final;

    // What the HUD and the end overlay call.
    /// Begins a run; the HUD calls it when the tap-to-play screen has faded.
    void restartGame();
    /// The play field back to its start and a new pet view; `full` also resets the HUD for the next run.
    void cleanGame(bool full = false);
    /// A toggle: pauses a running game, or resumes a paused one unless it is over.
    void pauseGame();
    /// One needs tick: only while the game runs.
    void updateStatsLoop();
    /// Coins show in the HUD, not in a wallet.
    void updateMoney(bool /*gained*/) override {}
    void refreshStats() override;
    bool isMiniGame() const override { return true; }

    /// The game's own rule ended the run: marks it over and fails an open challenge now, then, after
    /// `delay` (the game's own wait), shows the end overlay. The game pauses when the overlay comes, or at
    /// once with `pauseAtOnce`. Only the first call of a run counts.
    void endRun(engine::Duration delay, bool pauseAtOnce = false);

    bool gameOver = false;
    bool isGamePaused = false;
    /// Not reset by a replay: it counts every run of one visit.
    int secondsPlaying = 0;
    /// The repeating seconds counter and the repeating needs tick.
    engine::TimerHandle playingTimer;
    engine::TimerHandle updateStatsTimer;

protected:
    /// Builds the backdrop, the play field, the pools, the player and the touch area into `view`; the
    /// world has started and is paused.
    virtual void buildGame(engine::Group& view) = 0;
    /// What lies over the HUD, once its view is in (a touch area that takes touches above it).
    virtual void buildAboveHud(engine::Group& /*view*/) {}
    /// Shown, before the tap-to-play screen comes: an upright game places its pet here.
    virtual void prepareFirstRun() {}
    /// Shown: start listening to the game's input and contacts.
    virtual void startListening() {}
    virtual void stopListening() {}
    /// The game's own state for a new run, before the timers start.
    virtual void resetRun() {}
    /// Starts the game's per-frame work, input and its first level or rows.
    virtual void startRun() = 0;
    /// Everything in play back to its start, with a new pet view.
    virtual void cleanField() = 0;
    /// Extra work of a full clean, before the HUD resets (a backdrop reshuffle).
    virtual void cleanForNextRun() {}
    /// Stop or restart whatever moves the run besides the world, the seconds counter and the pet.
    virtual void pauseRun() {}
    virtual void resumeRun() {}
    /// The scene leaves: cancel the game's own timers.
    virtual void stopRun() {}

    MiniGameHud& hud() const;
    engine::PhysicsWorld& world() { return world_; }
    ClassManager& classes() const { return classes_; }
    /// The pet's view in minigame mode, built anew.
    engine::Group& createPetView();

private:
    void petPaused(bool paused);
    void onSystemResume();

    ClassManager& classes_;
    int minigameNum_;
    engine::PhysicsWorld world_{*this};
    /// Set once the end overlay of this run is on its way, so that a run ends once.
    bool ending_ = false;
    /// Counts runs, so that a late end of one run never reaches the next.
    int runNumber_ = 0;
};

} // namespace game
