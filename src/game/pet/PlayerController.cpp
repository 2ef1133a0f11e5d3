/*
 * Runs the living pet: builds the view for its age, turns its needs into moods and performs its
 * actions one at a time. Requests wait in `actionQueue_` while `isAnimating` or `isEating` is set,
 * so whatever sets one of these flags must see that it is cleared and the queue checked again, or
 * the pet stops responding. `createView` comes first and `gameStarted` then sets the view moving;
 * `cleanView` ends what is tied to a view before the next one is built.
 */
#include "game/pet/PlayerController.h"

#include "engine/Runtime.h"
#include "game/data/DatabaseManager.h"
#include "game/data/ProgressRows.h"
#include "game/pet/PlayerEggView.h"
#include "game/pet/PooClass.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

namespace {

// These limits are compared strictly: a need of exactly 30 is not low, 80 is not high and 90 is
// not full.
constexpr int kLowNeed = 30;
constexpr int kHighNeed = 80;
constexpr int kFull = 90;

void mission(const GameHooks& hooks, std::string action) {
    hooks.sendEvent(events::MissionEvent, MissionEventParams{.action = std::move(action), .amount = 1});
}

} // namespace

PlayerController::PlayerController(engine::Runtime& runtime, GlobalData& data, DatabaseManager& database,
                                   ItemController& items, PetArt& art, const CustomFramework& screen,
                                   PooClass& poo, GameHooks hooks)
    : Owner(runtime), data_(data), database_(database), items_(items), art_(art), screen_(screen),
      pooService_(poo), hooks_(std::move(hooks)), cleaning_(*this, [this] { cleaningRuntime(); }) {}

PlayerController::~PlayerController() = default;

// One maker per stage, and a later call replaces an earlier one. The egg needs none, since
// `createView` builds it directly.
void PlayerController::setStageView(Stage stage, StageViewMaker make) {
    makers_[stage] = std::move(make);
}

void PlayerController::setKidAvatar(KidAvatarMaker make) {
    kidAvatar_ = std::move(make);
}

// Null when there is no view and also when the view is the egg, so callers test it before any
// stage action.
PlayerStageView* PlayerController::stageView() const {
    return dynamic_cast<PlayerStageView*>(view.get());
}

PlayerEggView* PlayerController::eggView() const {
    return dynamic_cast<PlayerEggView*>(view.get());
}

// Clears the moods and the states of the last view, then builds the view for the forced age or,
// without one, for the age that `getAge` works out. It goes into the scene's view, or into the
// root when the scene has none. Throws when no maker is registered for the stage. A minigame's
// view is prepared differently and gets no smoke.
engine::Group& PlayerController::createView(bool miniGame, std::optional<Stage> forcedAge) {
    if (view)
        cleanView();
    actualScene = hooks_.scene ? hooks_.scene() : nullptr;
    // The stored row decides whether the pet is dirty; the value in memory serves only when there
    // is no row.
    const auto stored = database_.getFirst({.table = "stats"});
    const bool dirty = stored ? readStats(*stored).dirty : data_.userStats.dirty;

    isBreathing = false;
    isSick = isHungry = isTired = isSad = isLonely = isDisregarded = isSuperHappy = isFullOfFood = false;
    isAnimating = isJumping = isEating = avoidEat = isScreaming = false;
    isDirty = dirty ? 1 : 0;
    createHeartsTimer.cancel();
    createHeartsTimer = {};
    age = forcedAge.value_or(getAge());
    actionCounter = 100;

    engine::Group& parent = actualScene && actualScene->hasView() ? actualScene->view() : runtime().root();
    if (age == Stage::Egg) {
        auto& egg = parent.add<PlayerEggView>(art_, *this);
        view = engine::Handle<engine::Group>(egg);
    } else {
        const auto maker = makers_.find(age);
        if (maker == makers_.end() || !maker->second)
            throw std::logic_error("the pet has no view for the " + std::string(stageName(age)) + " stage");
        std::unique_ptr<PlayerStageView> made = maker->second(runtime(), art_);
        // Taken before the move below empties `made`. The object itself stays where it is, so the
        // reference remains valid.
        PlayerStageView& stage = *made;
        parent.adopt(std::move(made), std::nullopt);
        view = engine::Handle<engine::Group>(stage);
        stage.controller = this;
        if (isDirty == 1)
            stage.dirtyGroup.alpha = 1;
        stage.touchDetector.onTouch(
            [this, &stage](const engine::Touch& touch) { return onPlayerTouch(stage.touchDetector, touch); });
        // These three find their target through `stageView()`, so `view` has to be set before
        // them.
        loadPlushImage();
        applyPersonalization();
        updateShadowColor();
    }
    if (miniGame) {
        isMiniGame = true;
        if (auto* stage = stageView())
            stage->prepareViewForMiniGame();
    } else {
        addSmokeGroup(*view, age == Stage::Egg ? 100 : 50);
        isMiniGame = false;
    }
    return *view;
}

// Cancels what could still reach the old view, then removes it. Without a view it still clears the
// timers, the queue and the flags.
void PlayerController::cleanView() {
    runtime().tweens().cancelTag(kPlayerTweener);
    PlayerStageView* stage = stageView();
    if (stage) {
        stage->askingFoodTimer.cancel();
        stage->askingFoodTimer = {};
        stage->cleanAndDestroy();
    } else if (auto* egg = eggView()) {
        egg->cleanAndDestroy();
    }
    cleaning_.stop();
    // An action asked of the old view must not run on the next one.
    removeAllActionsFromQueue();
    resetActionCounter();
    pooTimer_.cancel();
    pooTimer_ = {};
    createHeartsTimer.cancel();
    createHeartsTimer = {};
    if (view)
        view->removeSelf();
    view.reset();
    isAnimating = false;
    // A state that ran on the old view cannot end on the new one: it would freeze faces and idling.
    isPatting = false;
    isCleaning = false;
    isShopping = false;
}

// Tests the oldest stage first, and the kid and toddler stages need both the level and their
// `_saw` flag. Level 12 with only the baby and toddler flags set gives the toddler; level 12 with
// only the baby flag gives the baby.
Stage PlayerController::getAge() const {
    const int level = data_.userData.expLevel;
    const auto& seen = data_.tutorial;
    if (level > 9 && seen.zibu_kid_saw)
        return Stage::Kid;
    if (level > 4 && seen.zibu_toddler_saw)
        return Stage::Toddler;
    if (seen.zibu_baby_saw)
        return Stage::Baby;
    return Stage::Egg;
}

// The pointer is not owned. Until it is set, the code that uses it skips its stats part.
void PlayerController::setStatsController(StatsController& stats) {
    stats_ = &stats;
}

void PlayerController::gameStarted() {
    if (auto* stage = stageView()) {
        stage->startAnimations();
        stage->updateFace();
    } else if (auto* egg = eggView()) {
        egg->startAnimations();
    }
    // Stays null until this point, so `spawnPoo` does nothing before the game has started.
    poo_ = &pooService_;
}

// Works out the moods afresh from the current needs. The missions are sent on each call for which
// their condition holds, not only when it becomes true, so the number of calls matters.
void PlayerController::checkStats() {
    isSick = isHungry = isTired = isSad = isLonely = isDisregarded = isSuperHappy = isFullOfFood = false;
    // A request for one time only: the flag is cleared as soon as it has been carried out.
    if (stats_ && stats_->zibuShouldBeDirty) {
        setDirty();
        stats_->zibuShouldBeDirty = false;
    }
    const auto& needs = data_.userStats;
    isSick = needs[Need::Health] < kLowNeed;
    isHungry = needs[Need::Food] < kLowNeed;
    isFullOfFood = !isHungry && needs[Need::Food] > kFull;
    isTired = needs[Need::Energy] < kLowNeed;
    isSad = needs[Need::Happiness] < kLowNeed;
    isLonely = needs[Need::Social] < kLowNeed;
    // Being disregarded takes all five needs under 30. Being super happy takes every need above
    // 80, so a single one at 80 prevents it.
    if (isSick && isHungry && isTired && isSad && isLonely) {
        isDisregarded = true;
    } else if (std::ranges::all_of(kNeeds, [&needs](Need need) { return needs[need] > kHighNeed; })) {
        isSuperHappy = true;
        mission(hooks_, "allStatsHigh");
    }
    if (needs[Need::Energy] > kFull)
        mission(hooks_, "fullEnergy");
}

// Joins the end of the queue. If the pet is free the oldest entry runs at once, which need not be
// this one.
void PlayerController::addActionToQueue(PetAction action) {
    actionQueue_.push_back(action);
    if (!isAnimating)
        checkActionQueue();
}

void PlayerController::removeActionFromQueue(PetAction action) {
    std::erase(actionQueue_, action);
}

void PlayerController::removeAllActionsFromQueue() {
    actionQueue_.clear();
}

// Takes at most one action, the oldest, and returns true if it did. With nothing waiting it can
// refresh the face instead, which a minigame leaves out.
bool PlayerController::checkActionQueue(bool refreshFaceWhenIdle) {
    if (isEating || isAnimating)
        return false;
    if (!actionQueue_.empty()) {
        // Taken off before it runs, so that nothing it starts can run it twice.
        const PetAction head = actionQueue_.front();
        actionQueue_.pop_front();
        runAction(head);
        return true;
    }
    if (refreshFaceWhenIdle && !isMiniGame)
        if (auto* stage = stageView())
            stage->updateFace();
    return false;
}

// An action that finds no stage view, as with an egg, is dropped and not kept for later.
void PlayerController::runAction(PetAction action) {
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    switch (action) {
    case PetAction::openMouth: stage->openMouth(); break;
    case PetAction::patting:
        // A pat that waited for a pet now asleep, or for one already being patted, has nothing to do.
        if (isSleeping || isPatting)
            break;
        isPatting = true;
        stage->startPatting();
        mission(hooks_, "petZibu");
        // The first heart comes after 800 ms; `createFloatingHearts` then sets the timer again for
        // as long as the pat lasts.
        createHeartsTimer = after(engine::Duration(800), [this] { createFloatingHearts(); });
        break;
    case PetAction::sleep:
        // Sleeping and waking each withdraw the other's waiting request, so that the pet does not
        // turn back at once.
        removeActionFromQueue(PetAction::wakeup);
        // Falling asleep ends a pat: the finger that lifts later finds nothing to end.
        if (isPatting) {
            isPatting = false;
            createHeartsTimer.cancel();
            createHeartsTimer = {};
        }
        stage->Sleep(false);
        break;
    case PetAction::wakeup:
        removeActionFromQueue(PetAction::sleep);
        stage->WakeUp(false);
        break;
    case PetAction::clean: startCleaning(); break;
    }
}

void PlayerController::resetActionCounter() {
    actionCounter = randomInt(500, 1000);
}

// Returns true when the touch was used and false to let it through. The focus set at the beginning
// ties the finger to the detector, so its lift is recognised later.
bool PlayerController::onPlayerTouch(engine::Node& detector, const engine::Touch& touch) {
    auto& input = runtime().input();
    // A sleeping pet lets touches through, but a pat that began before it fell asleep still ends.
    if (isSleeping && (touch.phase == engine::TouchPhase::Began || input.focus(touch.id) != &detector))
        return false;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        startPatting();
        input.setFocus(&detector, touch.id);
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        // A finger that did not begin on the pet holds no focus here, and lifting it ends nothing.
        if (input.focus(touch.id) == &detector) {
            endPatting();
            input.setFocus(nullptr, touch.id);
        }
        break;
    case engine::TouchPhase::Moved: break;
    }
    return true;
}

void PlayerController::startPatting() {
    // One pat at a time: a second finger joins the pat that is running or waiting.
    const bool waiting = std::ranges::find(actionQueue_, PetAction::patting) != actionQueue_.end();
    if (!isShopping && !isPatting && !waiting)
        addActionToQueue(PetAction::patting);
}

// Ends a running pat, or withdraws one that is still waiting, so that it does not start after the
// finger has gone.
void PlayerController::endPatting() {
    createHeartsTimer.cancel();
    createHeartsTimer = {};
    if (isPatting) {
        isPatting = false;
        if (auto* stage = stageView())
            stage->endPatting();
    } else {
        removeActionFromQueue(PetAction::patting);
    }
}

// Also called once by `dirtyClean`. The timer is set again only while a pat is running, so outside
// a pat a call gives a single heart.
void PlayerController::createFloatingHearts() {
    if (!view)
        return;
    // The older the pet, the higher above its origin the heart appears.
    const int height = age == Stage::Baby      ? randomInt(-110, -100)
                       : age == Stage::Toddler ? randomInt(-130, -120)
                                               : randomInt(-170, -160);
    auto& heart = art_.image(*view, "heart", 26, 19, float(randomInt(-15, 15)), float(height));
    heart.setScale(float(randomInt(70, 100)) / 100);
    const float drift = float(randomInt(-15, 15));
    petTween(heart, {.x = drift, .y = heart.y - 50, .rotation = drift, .alpha = 0}, engine::Duration(2000))
        .then([gone = engine::Handle<engine::Image>(heart)] {
            if (gone)
                gone->removeSelf();
        });
    if (isPatting)
        createHeartsTimer = after(engine::Duration(800), [this] { createFloatingHearts(); });
}

// The needs are checked first, so that the answer rests on current values: food at 91 is refused,
// at 90 it is still wanted.
bool PlayerController::checkIfWantsFood() {
    checkStats();
    return !isFullOfFood;
}

// A busy pet does not lose the request: the mouth opening waits in the queue until the current
// animation is over.
void PlayerController::isAboutToEat() {
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    if (!isEating && !isAnimating && !isJumping) {
        stage->askingFoodTimer.cancel();
        stage->askingFoodTimer = {};
        stage->openMouthToEat();
    } else {
        addActionToQueue(PetAction::openMouth);
    }
}

// False means that the food was not taken: there is no stage view, a meal is running or `avoidEat`
// is set. After true, `endedEat` has to follow, since the queue is held until then.
bool PlayerController::eat() {
    PlayerStageView* stage = stageView();
    if (!stage || isEating || avoidEat)
        return false;
    // The food has landed: a mouth opening that waited for it would wait for nothing.
    removeActionFromQueue(PetAction::openMouth);
    isAnimating = true;
    isEating = true;
    stage->eat();
    actionCounter = randomInt(300, 500);
    return true;
}

void PlayerController::endedEat() {
    isEating = false;
    isAnimating = false;
    // A waiting action goes first, and the chance effects of the meal below are then skipped.
    if (checkActionQueue())
        return;
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    // With r = 2 and s = 6 the pet gets dirty, as 6 - 4 is 2. An r of 0 or 1 brings the fart, and
    // only 0 also a poo, 900 ms later.
    const int r = randomInt(0, 5);
    const int s = randomInt(4, 8);
    if (r == s - 4)
        setDirty();
    if (r == 0 || r == 1) {
        // Cleared above for the queue check and set again here, so that new actions wait for this
        // animation.
        isAnimating = true;
        stage->showAnimationFart();
        if (r == 0)
            pooTimer_ = after(engine::Duration(900), [this] { spawnPoo(); });
    } else {
        stage->updateFace();
    }
}

void PlayerController::didNotEat() {
    isEating = false;
    // The food went away: nothing is left to open the mouth for.
    removeActionFromQueue(PetAction::openMouth);
    resetActionCounter();
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    stage->openMouthToEatTweener.cancel();
    stage->openMouthToEatTweener = {};
    // The mouth closes first; the face and the queue follow only after the settling delay, so that
    // neither cuts into the closing.
    if (isAnimating) {
        stage->closeMouth(true);
        // Started on the view, so that it dies with it.
        stage->after(stage->mouthSettleDelay(), [stage] {
            stage->updateFace();
            stage->animationEndAndCheckEvents();
        });
    }
}

void PlayerController::showNotHungryAnimation() {
    art_.sounds().playSound("zibu_fulloffood", kZibuSounds);
    if (auto* stage = stageView())
        stage->showNotHungryAnimation();
}

void PlayerController::spawnPoo() {
    if (poo_)
        poo_->newPoo();
}

// A `lightPos` of 1 wakes the pet and any other value puts it to sleep. The instant way acts on
// the stage directly and leaves the queue as it is.
void PlayerController::setSleeping(int lightPos, bool instant) {
    if (instant) {
        if (auto* stage = stageView()) {
            if (lightPos == 1)
                stage->WakeUp(true);
            else
                stage->Sleep(true);
        }
        return;
    }
    // Only the last switch of the light counts: a wake-up still waiting would leave the pet awake in the
    // dark.
    if (lightPos == 1) {
        removeActionFromQueue(PetAction::sleep);
        addActionToQueue(PetAction::wakeup);
    } else {
        removeActionFromQueue(PetAction::wakeup);
        addActionToQueue(PetAction::sleep);
    }
}

// Only a sponge inside the open box from (-70, -300) to (40, -140) touches the pet; the edges do
// not count. The first touch on a dirty pet asks for the cleaning, and later ones do the washing.
void PlayerController::startUsingSponge(float x, float y, int movingCount) {
    if (!(x > -70 && x < 40 && y > -300 && y < -140))
        return;
    if (isCleaning) {
        // Acts at counts 0, 15, 30 and so on. Each time takes 0.05 off the dirt, so about twenty
        // are needed from full dirt until `cleaningRuntime` finds it faint enough.
        if (movingCount % 15 == 0) {
            art_.sounds().playSound("zibu_clean" + std::to_string(spongeNum), kZibuSounds);
            spongeNum = spongeNum == 1 ? 2 : 1;
            createBubble();
            dissolveDirtyIn(0.05f);
        }
    } else if (data_.userStats.dirty) {
        // Removed before it is added, so repeated calls leave a single request waiting.
        removeActionFromQueue(PetAction::clean);
        addActionToQueue(PetAction::clean);
    }
}

// Leaves `cleaning_` running on purpose of the bubbles: with `isCleaning` off, `cleaningRuntime`
// stops itself once they are gone.
void PlayerController::endUsingSponge() {
    removeActionFromQueue(PetAction::clean);
    isCleaning = false;
    isAnimating = false;
    // A screaming pet keeps its face, and its queue is left for later.
    if (!isScreaming) {
        if (auto* stage = stageView())
            stage->updateFace();
        checkActionQueue();
    }
}

void PlayerController::startCleaning() {
    isAnimating = true;
    isCleaning = true;
    if (auto* stage = stageView())
        stage->showSuperHappyFace(true);
    // The loop may still be running for the bubbles of an earlier wash, so it is stopped before
    // this one starts.
    cleaning_.stop();
    cleaning_.start();
}

// Memory and database change together, even when there is no stage view to show the dirt.
void PlayerController::setDirty() {
    if (auto* stage = stageView())
        petTween(stage->dirtyGroup, {.alpha = 1}, engine::Duration(200));
    data_.userStats.dirty = true;
    storeDirty(true);
}

// Settles a finished wash: marks the pet clean in memory and in the database, then gives the
// coins, the stats and the experience. The caller hides what is left of the dirt.
void PlayerController::dirtyClean() {
    data_.userStats.dirty = false;
    storeDirty(false);
    createFloatingHearts();
    if (view && actualScene) {
        // Stage coordinates are divided by the screen's scale, and the coins start 50 above the
        // feet: with a scale of 2, feet at (300, 800) give (150, 350).
        const engine::Point feet = view->toStage({0, 0});
        actualScene->addMoneyWithFloatingCoinsFromPosition(4, feet.x / screen_.customScale,
                                                           feet.y / screen_.customScale - 50);
    }
    if (stats_) {
        stats_->addDeltaToStat(Need::Health, 5);
        stats_->addDeltaToStat(Need::Happiness, 5);
        stats_->addExperience(1);
    }
    // Comes after the stats have changed, so that the scene shows the new values.
    if (actualScene)
        actualScene->refreshStats();
    mission(hooks_, "cleanZibu");
}

// Fades the picture only; the pet counts as dirty until `dirtyClean` runs.
void PlayerController::dissolveDirtyIn(float amount) {
    if (auto* stage = stageView())
        stage->dirtyGroup.alpha = stage->dirtyGroup.alpha - amount;
}

// Hides the dirt in the view and leaves the stored state untouched.
void PlayerController::cleanDirtyInView() {
    if (auto* stage = stageView())
        stage->dirtyGroup.alpha = 0;
}

// Written at each change, because `createView` trusts the table before the value in memory.
void PlayerController::storeDirty(bool dirty) {
    database_.updateValues({.table = "stats", .columns = {"dirty"}, .values = {dirty ? 1 : 0}});
}

int PlayerController::randomInt(int low, int high) {
    return runtime().randomInt(low, high);
}

} // namespace game
