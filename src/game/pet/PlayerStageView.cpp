/*
 * Holds what the stage views share: breathing, blinking, the idle countdown, and the start and end
 * of animations. The state flags live in the controller, so it must be set before anything here
 * that calls pet(). Each frame moves the breath and counts down to an idle action, which gives way
 * to a queued reaction. Blinking runs on its own timer, apart from the frames.
 */
#include "game/pet/PlayerStageView.h"

#include "engine/Runtime.h"
#include "game/pet/PlayerController.h"
#include "game/services/SoundManager.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace game {

namespace {

/// One breath is a full turn of the cosine: the phase wraps just past it.
constexpr double kPhaseWrap = 4.02;

} // namespace

// The touch area is invisible yet still takes touches, and as a child of characterGroup it moves
// and scales with the pet. The plush and the bubbles sit beside that group, so breathing does not
// stretch them.
PlayerStageView::PlayerStageView(engine::Runtime& runtime, PetArt& art, Breath breath)
    : Group(runtime), shadowGroup(add<Group>()), shadowImage(art.image(shadowGroup, "shadow", 161, 8)),
      characterGroup(add<Group>()), touchDetector(characterGroup.add<engine::Rectangle>(120, 120)),
      dirtyGroup(characterGroup.add<Group>()), plushGroup(add<Group>()), bubblesGroup(add<Group>()),
      art_(art), breath_(breath), frames_(*this, [this] { enterFrame(); }) {
    touchDetector.setPosition(0, -50);
    touchDetector.isVisible = false;
    touchDetector.isHitTestable = true;
    touchDetector.name = "touchDetector";
    dirtyGroup.alpha = 0;
    plushGroup.setPosition(-30, 10);
    plushGroup.alpha = 0;
}

void PlayerStageView::startAnimations() {
    pet().isBreathing = true;
    blink();
    frames_.start();
    shadowGroup.isVisible = !pet().isMiniGame;
}

void PlayerStageView::prepareViewForMiniGame() {
    touchDetector.onTouch({});
    showSuperHappyFace();
    pet().isBreathing = true;
    shadowGroup.isVisible = false;
    frames_.stop();
    frames_.start();
}

void PlayerStageView::minigamePaused() {
    // This halts the breath, the idle countdown and onFrame together; the blink timer is not
    // touched.
    frames_.stop();
}

void PlayerStageView::minigameResumed() {
    frames_.stop();
    frames_.start();
}

void PlayerStageView::startPatting() {
    showSuperHappyFace();
    playSound("zibu_purr");
}

void PlayerStageView::endPatting() {
    updateFace();
    // A fresh countdown keeps an idle action from following right after the patting.
    pet().resetActionCounter();
    stopSound("zibu_purr");
}

void PlayerStageView::animationEndAndCheckEvents() {
    // The flags must be cleared first, because the queue does not run while isAnimating is set.
    animationEnd();
    pet().checkActionQueue(true);
}

void PlayerStageView::cleanAndDestroy() {
    frames_.stop();
    touchDetector.onTouch({});
    blinkTimer.cancel();
    askingFoodTimer.cancel();
    createZZZTimer.cancel();
    openMouthToEatTweener.cancel();
    // This cancels by tag across the whole runtime, so it reaches tweens that this view holds no
    // handle to.
    runtime().tweens().cancelTag(kPlayerTweener);
    // The view's own timers and every tween of its parts end with it.
    cancelAll();
    removeSelf();
}

void PlayerStageView::startBreathing() {
    pet().isBreathing = true;
    // Phase 1 is a quarter turn, where the cosine is 0, so the breath starts from scale 1 without
    // a jump.
    radiusVel = 1;
}

void PlayerStageView::animationEnd() {
    pet().avoidEat = false;
    pet().isAnimating = false;
}

void PlayerStageView::blink() {
    blinkTimer.cancel();
    // The next blink is set before the check, so a busy pet skips one blink but the chain goes on.
    blinkTimer = after(engine::Duration(randomInt(2000, 5000)), [this] { blink(); });
    if (freeForBlink())
        showBlink();
}

void PlayerStageView::showBlink() {
    updateFace();
    moveEyesToRandomDirection();
    for (engine::Node* eye : eyesToBlink()) {
        eye->yScale = 0.1f;
        petTween(*eye, {.yScale = 1}, engine::Duration(200), engine::Ease::OutQuint);
    }
}

void PlayerStageView::enterFrame() {
    const double angle = radiusVel * std::numbers::pi / 2;
    radiusVel += breathVel;
    if (radiusVel > kPhaseWrap)
        radiusVel = 0;
    auto& owner = pet();
    if (owner.isBreathing) {
        const float swing = 1 + breath_.amplitude * float(std::cos(angle));
        characterGroup.xScale = swing;
        characterGroup.yScale = 2 - swing;
        shadowGroup.xScale = swing - breath_.shadowOffset;
        // With countsOnlyWhenFree the counter stands still while the pet is busy and fires on
        // reaching 0: from 100, on the 100th free frame. Otherwise it also falls while the pet is
        // busy and fires below 0: from 100, on the 101st frame, or on the first free breathing
        // frame after that.
        if (breath_.countsOnlyWhenFree) {
            if (isFree() && --owner.actionCounter == 0)
                randomAction();
        } else {
            --owner.actionCounter;
            if (isFree() && owner.actionCounter < 0)
                randomAction();
        }
    }
    // An action run above can end with the view removed, and then onFrame must not run.
    if (!removed())
        onFrame(angle);
}

bool PlayerStageView::isFree() const {
    const auto& owner = pet();
    return !owner.isAnimating && !owner.isSleeping && !owner.isPatting && !owner.isEating &&
           !owner.isMiniGame;
}

void PlayerStageView::randomAction() {
    auto& owner = pet();
    if (owner.isAnimating)
        return;
    // The countdown restarts before anything runs, so a queued reaction uses up this turn just as
    // an idle action does.
    owner.resetActionCounter();
    if (owner.checkActionQueue())
        return;
    chooseIdleAction();
}

void PlayerStageView::startZZZ() {
    createZZZTimer.cancel();
    createZZZTimer = every(engine::Duration(800), [this] { createZZZ(); });
}

void PlayerStageView::stopZZZ() {
    createZZZTimer.cancel();
}

void PlayerStageView::playOpenMouthSound() {
    playSound("zibu_openmouth" + std::to_string(randomInt(1, 3)));
}

void PlayerStageView::playSound(std::string_view id) {
    art_.sounds().playSound(id, kZibuSounds);
}

void PlayerStageView::stopSound(std::string_view id) {
    art_.sounds().stopSound(id);
}

// The makers pass only the runtime and the art, so the controller is assigned after construction;
// using the view earlier throws instead of following a null handle.
PlayerController& PlayerStageView::pet() const {
    if (!controller)
        throw std::logic_error("a stage view was used before its controller was set");
    return *controller;
}

int PlayerStageView::randomInt(int low, int high) const {
    return runtime().randomInt(low, high);
}

void PlayerStageView::showThermometer(engine::Node& thermometer, bool sick) {
    if (sick) {
        // At full alpha nothing happens, so repeated calls while sick do not replay the pop. Below
        // 1 it is hidden or fading, and a running fade would pull it back to 0.
        if (thermometer.alpha < 1) {
            for (engine::TweenHandle& tween : thermometerHide_)
                tween.cancel();
            thermometer.xScale = 1.2f;
            thermometer.yScale = 0.5f;
            thermometer.alpha = 1;
            petTween(thermometer, {.scale = 1}, std::chrono::milliseconds(700), engine::Ease::OutElastic);
        }
        return;
    }
    for (engine::TweenHandle& tween : thermometerHide_)
        tween.cancel();
    // The fade waits 100 ms and lasts 100, so it ends together with the 200 ms squash.
    thermometerHide_ = {
        petTween(thermometer, {.alpha = 0}, std::chrono::milliseconds(100), engine::Ease::Linear,
                 std::chrono::milliseconds(100)),
        petTween(thermometer, {.xScale = 1.2f, .yScale = 0.5f}, std::chrono::milliseconds(200),
                 engine::Ease::InBack),
    };
}

} // namespace game
