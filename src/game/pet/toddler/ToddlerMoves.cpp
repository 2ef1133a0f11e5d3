// The toddler's jumps, its mouth opening for food and its meal.
#include "game/pet/PlayerController.h"
#include "game/pet/toddler/PlayerToddlerView.h"
#include "game/pet/toddler/ToddlerPlaces.h"

namespace game {

using namespace std::chrono_literals;
using namespace toddler;
using engine::Ease;
using engine::TweenTo;

// The fart jump: squash, up with a grimace and arms high, the cloud, and down.

void PlayerToddlerView::showAnimationFart() {
    // Squashes for 50 ms and hands over to jumpFart, which leads through goDownAfterJump to
    // touchGround. Unlike the other jumps it also raises avoidEat.
    PlayerController& p = pet();
    p.isAnimating = true;
    p.avoidEat = true;
    p.isBreathing = false;
    setFaceAndBody(1, 1);
    setEyes(Eyes::smile);
    playSound("zibu_goup");
    petTween(characterGroup, {.xScale = 1.1f, .yScale = 0.9f}, 50ms, Ease::OutQuad).then([this] {
        jumpFart();
    });
}

void PlayerToddlerView::jumpFart() {
    setFaceAndBody(5, 1);
    setEyes(Eyes::none);
    // The lean is -8 or 8 degrees by the toss of a coin and grows by a quarter, to 10, during the
    // float. goDownAfterJump leaves it as it is; touchGround sets the pet upright.
    const float tilt = randomInt(0, 1) == 0 ? -8.f : 8.f;
    // The pet is put 65 points up in one step and then drifts to 75 over 800 ms.
    characterGroup.y = -65;
    characterGroup.xScale = 0.95f;
    characterGroup.yScale = 1.05f;
    characterGroup.rotation = tilt;
    playSound("zibu_jump");
    fartGroup.y = 0;
    fartGroup.alpha = 0;
    // The raised arms are a second pair, swapped in here and swapped out again by touchGround.
    leftArm.alpha = rightArm.alpha = 0;
    leftArm2.alpha = rightArm2.alpha = 1;
    leftArm2.rotation = rightArm2.rotation = 0;
    petTween(shadowGroup, {.xScale = 0.6f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    petTween(leftArm2, {.rotation = 10}, 300ms, Ease::OutBack);
    petTween(rightArm2, {.rotation = -10}, 300ms, Ease::OutBack);
    petTween(characterGroup, {.y = -75, .rotation = 1.25f * tilt, .xScale = 1.1f, .yScale = 0.9f}, 800ms,
             Ease::OutQuad)
        .then([this] { goDownAfterJump(); });
    // Sound and cloud share a 300 ms delay and must be moved together. The cloud is full at 400
    // ms, fades from 500 to 1000, and its slide to y 25 ends unseen at 1300.
    after(300ms, [this] { playSound("zibu_fart"); });
    petTween(fartGroup, {.yScale = 1, .alpha = 1}, 100ms, Ease::OutExpo, 300ms);
    petTween(fartGroup, {.y = 25}, 1000ms, Ease::OutExpo, 300ms);
    petTween(fartGroup, {.yScale = 1.1f, .alpha = 0}, 500ms, Ease::OutQuad, 500ms);
}

// The plain jump throws the arms up; the flip jump turns the pet over once.

void PlayerToddlerView::showJumpAnimation(bool flip) {
    PlayerController& p = pet();
    p.isAnimating = true;
    p.isBreathing = false;
    // The squash is common to both jumps; flip picks the way up after it, and both ways end in
    // touchGround.
    petTween(characterGroup, {.xScale = 1.3f, .yScale = 0.6f}, 50ms, Ease::OutExpo).then([this, flip] {
        if (flip)
            goUpOnJumpSuperHappy();
        else
            goUpOnJump();
    });
}

void PlayerToddlerView::goUpOnJump() {
    setFaceAndBody(0, 2);
    setEyes(Eyes::smile);
    playSound("zibu_happyjump");
    characterGroup.y = -65;
    characterGroup.xScale = 0.95f;
    characterGroup.yScale = 1.05f;
    eyesGroup.y = kEyesRest - 17;
    leftArm.alpha = rightArm.alpha = 0;
    leftArm2.alpha = rightArm2.alpha = 1;
    leftArm2.rotation = rightArm2.rotation = 0;
    petTween(shadowGroup, {.xScale = 0.6f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    petTween(leftArm2, {.rotation = 10}, 300ms, Ease::OutBack);
    petTween(rightArm2, {.rotation = -10}, 300ms, Ease::OutBack);
    petTween(characterGroup, {.y = -50, .scale = 1}, 300ms, Ease::OutExpo).then([this] {
        goDownAfterJump();
    });
}

void PlayerToddlerView::goUpOnJumpSuperHappy() {
    setFaceAndBody(1, 1);
    setEyes(Eyes::smile);
    eyesGroup.y = kEyesRest - 7;
    playSound("zibu_happyjump");
    petTween(shadowGroup, {.xScale = 0.6f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    // The flip turns the ordinary arms and does not swap in the second pair, so its way down has
    // no arms to lower.
    petTween(leftArm, {.rotation = 45}, 500ms, Ease::InOutExpo);
    petTween(rightArm, {.rotation = 45}, 500ms, Ease::InOutExpo);
    petTween(characterGroup, {.y = -200, .rotation = 180, .scale = 1}, 300ms, Ease::OutExpo).then([this] {
        goDownAfterHappyJump();
    });
}

void PlayerToddlerView::goDownAfterHappyJump() {
    petTween(shadowGroup, {.xScale = 1, .yScale = 1, .alpha = 1}, 200ms, Ease::InExpo);
    // The turn goes on from 180 to 360 degrees, closing the circle; touchGround then sets 0, which
    // looks the same.
    petTween(characterGroup, {.y = 0, .rotation = 360, .xScale = 0.9f, .yScale = 1.1f}, 200ms, Ease::InExpo)
        .then([this] { touchGround(); });
}

void PlayerToddlerView::goDownAfterJump() {
    after(100ms, [this] { playSound("zibu_godown"); });
    petTween(shadowGroup, {.xScale = 1, .yScale = 1, .alpha = 1}, 300ms, Ease::InExpo);
    petTween(leftArm2, {.rotation = 90}, 300ms, Ease::InExpo);
    petTween(rightArm2, {.rotation = -45}, 300ms, Ease::InExpo);
    petTween(characterGroup, {.y = 0, .xScale = 0.9f, .yScale = 1.1f}, 300ms, Ease::InExpo).then([this] {
        touchGround();
    });
}

// Every jump lands here. The pet is free 100 ms after the landing and breathes again when the bounce
// settles; in a minigame it stays taken.
void PlayerToddlerView::touchGround() {
    playSound("zibu_fall");
    if (!pet().isMiniGame) {
        updateFace();
        animationEndTimer = after(100ms, [this] { animationEndAndCheckEvents(); });
    }
    // On impact the body goes from 0.9 by 1.1 to 1.3 by 0.5 in one step, then springs to scale 1
    // over 700 ms.
    characterGroup.xScale = 1.3f;
    characterGroup.yScale = 0.5f;
    characterGroup.rotation = 0;
    leftArm2.alpha = rightArm2.alpha = 0;
    leftArm.alpha = rightArm.alpha = 1;
    leftArm.rotation = 45;
    rightArm.rotation = -45;
    petTween(leftArm, {.rotation = 0}, 1000ms, Ease::OutElastic);
    petTween(rightArm, {.rotation = 0}, 1000ms, Ease::OutElastic);
    eyesGroup.y = kEyesRest;
    petTween(characterGroup, {.scale = 1}, 700ms, Ease::OutElastic).then([this] { startBreathing(); });
}

// The mouth.

void PlayerToddlerView::cancelBegging() {
    // The wave and the timer go together: with the timer left running, stopAsking would free the
    // pet and bring back the right arm in the middle of a meal.
    for (engine::TweenHandle& tween : askForFoodTweener)
        tween.cancel();
    askingFoodTimer.cancel();
}

void PlayerToddlerView::openMouthToEat() {
    PlayerController& p = pet();
    p.isBreathing = false;
    p.isAnimating = true;
    cancelBegging();
    openMouthToEatTweener.cancel();
    // The opening waits for a 200 ms squash. releaseFood and eat cancel it through this handle, so
    // that the mouth does not open after the food is gone.
    openMouthToEatTweener =
        petTween(characterGroup, {.xScale = 1.1f, .yScale = 0.8f}, 200ms, Ease::InQuint).then([this] {
            playOpenMouthSound();
            openMouth();
        });
}

void PlayerToddlerView::openMouth() {
    // An open mouth owns the pet until the meal or the food's going closes it, however it was opened.
    pet().isAnimating = true;
    setFaceAndBody(0, 3);
    setEyes(Eyes::smile);
    // Begging cut short by cancelBegging never reaches stopAsking, so the hungry arm is put away
    // here.
    hungryArm.alpha = 0;
    leftArm.alpha = rightArm.alpha = 0;
    leftArm2.alpha = rightArm2.alpha = 1;
    leftArm2.rotation = -35;
    rightArm2.rotation = 70;
    eyesGroup.setPosition(5, kEyesRest - 25);
    eyesGroup.rotation = -16;
    petTween(leftArm2, {.rotation = 20}, 700ms, Ease::OutElastic);
    petTween(rightArm2, {.rotation = 0}, 700ms, Ease::OutElastic);
    petTween(thermometerGroup, {.x = kThermometerOpenMouth.x, .y = kThermometerOpenMouth.y}, 300ms,
             Ease::OutExpo);
    petTween(characterGroup, {.scale = 1}, 700ms, Ease::OutElastic).then([this] { startBreathing(); });
}

void PlayerToddlerView::closeMouth(bool) {
    // The body's scale is tweened below, so breathing waits until that tween ends.
    pet().isBreathing = false;
    setFaceAndBody(1, 1);
    characterGroup.yScale = 1.1f;
    mouth1.setPosition(kMouth.x, kMouth.y - 7);
    mouth1.rotation = 0;
    petTween(mouth1, {.y = kMouth.y}, 400ms, Ease::OutBack);
    eyesGroup.yScale = 0.5f;
    eyesGroup.y = kEyesRest - 8;
    petTween(eyesGroup, {.x = 0, .y = kEyesRest, .rotation = 0, .yScale = 1}, 300ms, Ease::OutExpo);
    leftArm2.alpha = rightArm2.alpha = 0;
    leftArm.alpha = rightArm.alpha = 1;
    leftArm.setPosition(kLeftArm.x, kLeftArm.y - 3);
    rightArm.setPosition(kRightArm.x, kRightArm.y - 3);
    leftArm.rotation = 90;
    rightArm.rotation = -90;
    petTween(leftArm, {.y = kLeftArm.y, .rotation = 0}, 800ms, Ease::OutElastic);
    petTween(rightArm, {.y = kRightArm.y, .rotation = 0}, 800ms, Ease::OutElastic);
    petTween(characterGroup, {.scale = 1}, 300ms, Ease::OutBack).then([this] { startBreathing(); });
}

// The meal.

void PlayerToddlerView::eat() {
    // What could still open the mouth or end the begging is stopped before closeMouth, whose pose
    // it would otherwise undo a moment later.
    cancelBegging();
    openMouthToEatTweener.cancel();
    hungryArm.alpha = 0;
    rightArm.alpha = 1;
    closeMouth(true);
    setEyes(Eyes::smile);
    // Chewing begins while the mouth and arms are still settling from closeMouth.
    chewingTimer = after(200ms, [this] { chewing(); });
}

void PlayerToddlerView::chewing() {
    playSound("zibu_chewing");
    createEatingCrumbs();
    mouth1.alpha = 0;
    cheecks.alpha = 1;
    cheecks.xScale = 0.5f;
    cheecks.yScale = 1.05f;
    constexpr int kBites = 8;
    // All eight bites are laid out at once by delay: bite 0 starts at 0 ms, bite 7 at 1400, and
    // the chewing is over at 1600.
    for (int bite = 0; bite < kBites; ++bite) {
        const engine::Duration delay = bite * 200ms;
        // Even bites puff the cheeks wide and flat, odd ones narrow and tall. With eight bites the
        // last is odd, so the thermometer, moving between x 1 and 8, stops at 8, its rest; an odd
        // count would leave it at 1.
        const bool wide = bite % 2 == 0;
        const bool last = bite == kBites - 1;
        TweenTo puff{.xScale = wide ? 1.05f : 0.9f, .yScale = wide ? 0.9f : 1.1f};
        if (last)
            puff.alpha = 0;
        petTween(cheecks, puff, 200ms, last ? Ease::OutExpo : Ease::Linear, delay);
        const float bobX = wide ? kThermometerPlain.x - 7 : kThermometerPlain.x;
        engine::TweenHandle bob =
            petTween(thermometerGroup, {.x = bobX, .y = kThermometerPlain.y}, 200ms, Ease::Linear, delay);
        // Just the last bob carries this callback, so endedEat comes once per meal, 1800 ms after
        // eat.
        if (last)
            bob.then([this] { pet().endedEat(); });
    }
}

// Shows the cheeks in place of the plain mouth; hideCheeks is the exact reverse.
void PlayerToddlerView::showCheeks() {
    mouth1.alpha = 0;
    cheecks.alpha = 1;
}

void PlayerToddlerView::hideCheeks() {
    mouth1.alpha = 1;
    cheecks.alpha = 0;
}

} // namespace game
