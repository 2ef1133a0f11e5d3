/*
 * Runs the life of a minigame scene and the run flow the games share, leaving the play field to
 * the hooks of the derived class. create builds the field and the HUD with the physics world
 * paused, didShow brings up the tap-to-play screen, and restartGame then starts each run. endRun
 * marks the run over and shows the end overlay after a delay. The flags gameOver, isGamePaused and
 * ending_ decide which calls take effect, and runNumber_ ties the delayed overlay to its own run.
 */
#include "game/minigames/MiniGameScene.h"

#include "engine/scenes/SceneManager.h"
#include "game/core/ClassManager.h"
#include "game/core/GlobalData.h"
#include "game/core/SystemEvent.h"
#include "game/gui/GUIKit.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerStageView.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr int kSidewaysRotation = 90;

} // namespace

MiniGameScene::MiniGameScene(engine::Runtime& runtime, ClassManager& classes, int minigameNum)
    : GameScene(runtime), classes_(classes), minigameNum_(minigameNum) {}

// For game 2 this names minigame2atlas and the shared sheet. create keeps the set under
// kSheetKeeper and destroy drops it by the same name.
SheetSet MiniGameScene::keptSheets(int minigameNum) {
    return {.sheets = {fmt::format("minigame{}atlas", minigameNum), kCommonSheet}};
}

MiniGameHud& MiniGameScene::hud() const {
    return classes_.get<MiniGameHud>();
}

void MiniGameScene::create(engine::Group& view, const std::any& /*params*/) {
    // The home's rooms go before the game reads its sheet and sounds in their place (under the chooser's
    // curtain they have gone already).
    classes_.get<GUIKit>().sheets().keep(kSheetKeeper, keptSheets(minigameNum_));
    // The world stays paused behind the tap-to-play screen, until restartGame starts it again.
    world_.start();
    world_.pause();
    classes_.get<GlobalData>().gameRotation = isSideways() ? kSidewaysRotation : 0;
    classes_.get<SoundManager>().prepareScene(kSoundGroup);

    gameOver = false;
    isGamePaused = false;
    ending_ = false;
    buildGame(view);
    secondsPlaying = 0;
    // Added after the play field so that it lies over it; buildAboveHud follows for whatever must
    // lie over the HUD in turn.
    hud().newMiniGameTopBarWithRotationForGameNum(view, isSideways(), minigameNum_);
    buildAboveHud(view);
}

void MiniGameScene::playSound(std::string_view id) const {
    classes_.get<SoundManager>().playSound(id, kSoundGroup);
}

engine::Picture MiniGameScene::commonFrame(std::string_view name) const {
    return classes_.get<GUIKit>().sheets().frame(kCommonSheet, name);
}

// The flag is set before the scene shows and cleared only in didHide, so it holds through both
// transitions.
void MiniGameScene::willShow() {
    classes_.get<GlobalData>().isPlayingMinigame = true;
    hud().updateView();
}

void MiniGameScene::didShow() {
    startListening();
    prepareFirstRun();
    auto& sound = classes_.get<SoundManager>();
    // The upright game starts its music once the tap-to-play screen is up.
    if (isSideways())
        sound.playContinuous(kMusic, kSoundGroup);
    hud().setupNewGame();
    if (!isSideways())
        sound.playContinuous(kMusic, kSoundGroup);
    whileShown().listen(kSystemEvent, [this](const engine::Event& event) {
        if (const auto* system = event.get<SystemEvent>();
            system && system->type == SystemEventType::ApplicationResume)
            onSystemResume();
    });
}

void MiniGameScene::onSystemResume() {
    // The HUD pauses only a run that has started and is not over.
    if (!isGamePaused)
        hud().pauseGame();
}

void MiniGameScene::restartGame() {
    // The plain clean, not the full one: a full clean brings up the tap-to-play screen, which
    // leads back to this method.
    cleanGame();
    gameOver = false;
    isGamePaused = false;
    ending_ = false;
    // Makes an overlay still waiting from the last run stale, as endRun's callback compares this
    // number with the one it captured.
    ++runNumber_;
    resetRun();

    // Both timers are cancelled and made anew, so a replay never has two ticking side by side and
    // does not inherit a paused one.
    updateStatsTimer.cancel();
    updateStatsTimer = whileShown().every(kNeedsTick, [this] { updateStatsLoop(); });
    playingTimer.cancel();
    playingTimer = whileShown().every(kSecondTick, [this] { ++secondsPlaying; });
    classes_.get<SoundManager>().resumeSound(kMusic);

    // The game sets up its first level or rows before the world begins to move.
    startRun();
    world_.start();
}

void MiniGameScene::cleanGame(bool full) {
    updateStatsTimer.cancel();
    cleanField();
    if (full) {
        // A full clean also drops a pending end overlay. The number rises again in restartGame,
        // which does no harm, since it is only compared for equality.
        ++runNumber_;
        cleanForNextRun();
        hud().reset();
        hud().setupNewGame();
    }
}

engine::Group& MiniGameScene::createPetView() {
    return classes_.get<PlayerController>().createView(true);
}

void MiniGameScene::petPaused(bool paused) {
    auto* pet = classes_.get<PlayerController>().stageView();
    if (!pet)
        return;
    if (paused)
        pet->minigamePaused();
    else
        pet->minigameResumed();
}

// Pausing works even when the game is over, which endRun relies on; only resuming is refused then,
// so a finished run stays frozen.
void MiniGameScene::pauseGame() {
    auto& sound = classes_.get<SoundManager>();
    if (!isGamePaused) {
        sound.pauseSound(kMusic);
        isGamePaused = true;
        world_.pause();
        // The upright game's seconds go on through a pause.
        if (isSideways())
            playingTimer.pause();
        pauseRun();
        petPaused(true);
    } else if (!gameOver) {
        sound.resumeSound(kMusic);
        isGamePaused = false;
        world_.start();
        resumeRun();
        petPaused(false);
        playingTimer.resume();
    }
}

// The needs stand still during a pause and after the end, though the timer itself keeps firing.
void MiniGameScene::updateStatsLoop() {
    if (isGamePaused || gameOver)
        return;
    classes_.get<StatsController>().updateLoop();
    hud().updateView();
}

void MiniGameScene::refreshStats() {
    hud().updateView();
}

void MiniGameScene::endRun(engine::Duration delay, bool pauseAtOnce) {
    if (ending_)
        return;
    ending_ = true;
    // Set before any pause below, so that the pause cannot be toggled back.
    gameOver = true;
    auto& bar = hud();
    // A challenge still open at the end counts as failed; one already complete is left alone and
    // keeps its reward.
    if (!bar.challengeComplete() && !bar.challengeFailed()) {
        bar.setChallengeFailed(true);
        bar.showChallengeAnimated(true);
    }
    if (pauseAtOnce)
        pauseGame();
    // Not cancelled by a pause: a pause is refused once the game is over, so this finds the run going
    // and pauses it, unless it was paused at once.
    whileShown().after(delay, [this, run = runNumber_] {
        // If run 3 ended and run 4 began during the delay, the captured 3 no longer matches and no
        // overlay appears.
        if (run != runNumber_)
            return;
        if (!isGamePaused)
            pauseGame();
        // The totals are read now, not when endRun was called, so coins and points added during
        // the delay are included.
        auto& ended = hud();
        runtime().scenes().showOverlay(kEndOverlay,
                                       EndMiniGameParams{.money = ended.coins(),
                                                         .points = ended.points(),
                                                         .secondsPlaying = secondsPlaying,
                                                         .minigameNum = minigameNum_,
                                                         .challengeReward = ended.getChallengeReward()});
    });
}

// Stops everything that could still act on the scene while it leaves. The sounds are only stopped
// here; destroy disposes of the group that create prepared.
void MiniGameScene::willHide() {
    world_.stop();
    classes_.get<SoundManager>().stopScene(kSoundGroup);
    stopListening();
    classes_.get<PlayerController>().cleanView();
    stopRun();
    playingTimer.cancel();
    updateStatsTimer.cancel();
}

void MiniGameScene::didHide() {
    classes_.get<GlobalData>().isPlayingMinigame = false;
}

void MiniGameScene::destroy() {
    classes_.get<SoundManager>().disposeScene(kSoundGroup);
    classes_.get<GUIKit>().sheets().drop(kSheetKeeper);
}

} // namespace game
