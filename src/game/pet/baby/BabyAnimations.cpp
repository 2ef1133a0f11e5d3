// What the baby acts out: each animation is a chain of tagged tweens and one-shot timers on the parts of
// the body, told here phase by phase.
#include "game/pet/PlayerController.h"
#include "game/pet/baby/PlayerBabyView.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace std::chrono_literals;
using engine::Duration;
using engine::Ease;
using engine::TweenTo;

namespace {

constexpr float kFolded = 0.00001f;
constexpr float kSlit = 0.0001f;

/// Where the rolls end, by index: beyond the screen's edges, since the home centres the pet.
float rollTarget(int index) {
    // Places 1 and 3 are the near ones. The far ones at 500 and -500 are what
    // `goBackAfterRollOver` tests for, so the two must change together.
    switch (index) {
    case 1: return 260;
    case 2: return 500;
    case 3: return -260;
    default: return -500;
    }
}

} // namespace

// The mouth.

void PlayerBabyView::openMouthToEat() {
    openMouth();
}

void PlayerBabyView::openMouth() {
    // The pet stays taken until the close that follows has finished; opening alone never frees it.
    pet().isAnimating = true;
    // The mouth and tongue are folded at their starting height first, so that the opening looks
    // the same wherever an earlier movement was cut off.
    mouthGroup.y = -12;
    mouthGroup.yScale = kFolded;
    tongueImage.yScale = kFolded;
    disregardedMouthGroup.alpha = 0;
    sadMouthGroup.alpha = 0;
    mouthGroup.alpha = 1;
    cancelOpenCloseTransitions();
    // The eyes squeeze into slanted slits and rise, the body stretches, the mouth opens out of a line and
    // the tongue springs out. The character group is left to the breathing.
    openCloseMouthTweener = {
        petTween(leftEye.group, {.y = -33, .rotation = -40, .yScale = kSlit}, 200ms, Ease::OutExpo),
        petTween(rightEye.group, {.y = -33, .rotation = 40, .yScale = kSlit}, 200ms, Ease::OutExpo),
        petTween(bodyGroup, {.yScale = 1.15f}, 500ms, Ease::OutExpo),
        petTween(mouthGroup, {.y = -37, .yScale = 1}, 300ms, Ease::OutExpo, 25ms),
        petTween(tongueImage, {.yScale = 1}, 700ms, Ease::OutElastic, 75ms),
        petTween(thermometerGroup, {.x = 23, .y = -23}, 300ms, Ease::OutExpo, 25ms),
    };
}

void PlayerBabyView::closeMouth(bool onlyEnd) {
    for (OpenEye* eye : {&leftEye, &rightEye}) {
        // The open eyes start from a slit, whichever eyes were shown before, and widen while the
        // mouth shuts.
        eye->group.yScale = kFolded;
        // In a minigame the happy eyes stay in front.
        if (!pet().isMiniGame)
            eye->group.alpha = 1;
    }
    cancelOpenCloseTransitions();
    openCloseMouthTweener = {
        petTween(leftEye.group, {.y = 0, .rotation = 0, .yScale = 1}, 200ms, Ease::InExpo),
        petTween(rightEye.group, {.y = 0, .rotation = 0, .yScale = 1}, 200ms, Ease::InExpo),
        petTween(bodyGroup, {.yScale = 1}, 200ms, Ease::InExpo),
        petTween(mouthGroup, {.y = -12, .yScale = kSlit}, 200ms, Ease::InExpo).then([this] {
            // The mouth is hidden only after it has folded to a line, and the frown takes its
            // place in the same step.
            mouthGroup.alpha = 0;
            // A sad pet's frown comes back with its lips, whether or not the face is drawn again.
            sadMouthGroup.alpha = sadFace_ ? 1 : 0;
        }),
        petTween(tongueImage, {.yScale = kSlit}, 200ms, Ease::InExpo),
        petTween(thermometerGroup, {.x = 15, .y = -12}, 200ms, Ease::InExpo).then([this, onlyEnd] {
            // The thermometer group moves on a healthy pet too, so its tween can carry the end of
            // the close. The meal passes `onlyEnd`, which frees the pet without running the queue
            // just before it chews.
            if (onlyEnd)
                animationEnd();
            else
                animationEndAndCheckEvents();
        }),
    };
}

// Any mouth movement cuts the previous one short where it stands, and the begging's pending close with it.
void PlayerBabyView::cancelOpenCloseTransitions() {
    // The list keeps its handles after the tweens have ended and is emptied only here. A begging
    // pet whose mouth has long been open therefore still has a filled list, and its pending close
    // is cancelled.
    if (!openCloseMouthTweener.empty()) {
        for (engine::TweenHandle& tween : openCloseMouthTweener)
            tween.cancel();
        askingFoodTimer.cancel();
    }
    openCloseMouthTweener.clear();
}

void PlayerBabyView::askForFood() {
    askingFoodTimer.cancel();
    openMouth();
    playOpenMouthSound();
    // Armed after `openMouth`, which may cancel this very timer on its way; set earlier, it could
    // be lost and the mouth would stay open.
    askingFoodTimer = after(1500ms, [this] { closeMouth(false); });
}

// The meal.

void PlayerBabyView::eat() {
    // `closeMouth` makes the open eyes visible again, so the happy eyes are chosen after it. Its
    // 200 ms are also the wait before the chewing, which thus begins as the mouth is shut.
    closeMouth(true);
    setEyes(Eyes::Happy);
    cheeksImage.setPosition(0, -34);
    cheeksImage.alpha = 1;
    cheeksImage.xScale = 0.7f;
    cheeksImage.yScale = 0.9f;
    petTween(cheeksImage, {.y = -27}, 200ms, Ease::InExpo);
    chewingTimer = after(200ms, [this] { chewing(); });
}

// All eight bites are laid out at once, each delayed by 200 ms more than the last. Even bites are
// wide and odd ones tall; bite 7 starts at 1400 ms, fades the cheeks, and at 1600 ms its
// thermometer tween reports the end of the meal.
void PlayerBabyView::chewing() {
    playSound("zibu_chewing");
    constexpr int kBites = 8;
    for (int bite = 0; bite < kBites; ++bite) {
        const Duration delay = bite * 200ms;
        const bool wide = bite % 2 == 0;
        const bool last = bite == kBites - 1;
        TweenTo cheeks{.xScale = wide ? 1.1f : 0.9f, .yScale = wide ? 0.9f : 1.1f};
        if (last)
            cheeks.alpha = 0;
        petTween(cheeksImage, cheeks, 200ms, last ? Ease::OutExpo : Ease::Linear, delay);
        engine::TweenHandle bob =
            petTween(thermometerGroup, {.x = wide ? 20.f : 15.f}, 200ms, Ease::Linear, delay);
        if (last)
            bob.then([this] { pet().endedEat(); });
    }
}

void PlayerBabyView::showCheeks() {
    cheeksImage.alpha = 1;
}

void PlayerBabyView::hideCheeks() {
    cheeksImage.alpha = 0;
}

// The refusal: eyes shut, the pet draws itself up and settles again.

void PlayerBabyView::showNotHungryAnimation() {
    PlayerController& p = pet();
    if (p.isAnimating)
        return;
    // Breathing moves the character group as well and would fight the stretch below, so it rests
    // until `onEndNotHungryAnimation`.
    p.isBreathing = false;
    p.isAnimating = true;
    setEyes(Eyes::Sleeping);
    if (disregardedMouthGroup.alpha > 0)
        hideFlatMouth(100ms);
    petTween(characterGroup, {.xScale = 0.95f, .yScale = 1.1f}, 500ms, Ease::OutQuint);
    petTween(eyesGroup, {.y = -44}, 500ms, Ease::OutQuint);
    petTween(thermometerGroup, {.x = 25, .y = -16.5f, .rotation = -40}, 500ms, Ease::OutQuint);
    // The 500 ms delay lets the settling begin just as the stretch ends, so the whole refusal
    // takes 1500 ms.
    petTween(characterGroup, {.scale = 1}, 1000ms, Ease::InOutQuint, 500ms).then([this] {
        onEndNotHungryAnimation();
    });
    petTween(eyesGroup, {.y = -36}, 1000ms, Ease::InOutQuint, 500ms);
    petTween(thermometerGroup, {.x = 15, .y = -12}, 1000ms, Ease::InOutQuint, 500ms);
}

void PlayerBabyView::onEndNotHungryAnimation() {
    // The eyes return by a tween of their own, so their rest height is set outright instead of
    // relying on that tween being done.
    eyesGroup.y = -36;
    pet().isAnimating = false;
    startBreathing();
    pet().resetActionCounter();
    updateFace();
    animationEndAndCheckEvents();
}

// Sleep.

void PlayerBabyView::cancelSleepTransitions() {
    // The same three handles serve falling asleep, settling and waking, so each phase clears them
    // before it starts its own tweens.
    sleepTweener1.cancel();
    sleepTweener2.cancel();
    sleepTweener3.cancel();
}

void PlayerBabyView::Sleep(bool instant) {
    PlayerController& p = pet();
    p.isBreathing = false;
    p.isSleeping = true;
    setEyes(Eyes::Sleeping);
    cancelSleepTransitions();
    if (!instant)
        playSound("zibu_breath");
    const Duration fade = instant ? 1ms : 100ms;
    // An instant sleep takes the same path with steps of 1 ms, so that `FallAsleep`, the breathing
    // and the Zs still follow from the completions.
    const Duration pose = instant ? 1ms : 500ms;
    if (disregardedMouthGroup.alpha == 1)
        hideFlatMouth(fade);
    sleepTweener1 =
        petTween(characterGroup, {.xScale = 0.95f, .yScale = 1.1f}, pose, Ease::OutQuint).then([=, this] {
            FallAsleep(instant);
        });
    sleepTweener2 = petTween(eyesGroup, {.y = -44}, pose, Ease::OutQuint);
    sleepTweener3 = petTween(thermometerGroup, {.x = 25, .y = -17, .rotation = -40}, pose, Ease::OutQuint);
}

void PlayerBabyView::FallAsleep(bool instant) {
    breathVel = kAsleepBreath;
    eyesGroup.rotation = 0;
    cancelSleepTransitions();
    const Duration settle = instant ? 1ms : 1000ms;
    // Breathing starts again only once the body is back at scale 1, since it resumes from its
    // neutral phase and would otherwise jump.
    sleepTweener1 =
        petTween(characterGroup, {.scale = 1}, settle, Ease::InOutQuint).then([this] { startBreathing(); });
    // The closed eyes tilt as the head droops.
    sleepTweener2 =
        petTween(eyesGroup, {.y = -36, .rotation = -20}, settle, Ease::InOutQuint).then([=, this] {
            if (!instant)
                playSound("zibu_snoring");
            // The first Z is made directly, and the timer then keeps them coming.
            createZZZ();
            startZZZ();
        });
    sleepTweener3 = petTween(thermometerGroup, {.y = -15, .rotation = -60}, settle, Ease::InOutQuint);
}

// The Z hangs on the view, not on the character group, so the breathing does not stretch it. It
// lives 2000 ms, fading in the second half, and with a new one every 800 ms up to about three are
// seen together.
void PlayerBabyView::createZZZ() {
    engine::Image& z = art().image(*this, "z", 16, 16, -40, -65);
    z.name = "z";
    z.setScale(float(randomInt(50, 100)) / 100);
    petTween(z, {.x = -59, .y = -88, .rotation = -15}, 1000ms);
    petTween(z, {.x = -82, .y = -100, .rotation = -30, .alpha = 0}, 1000ms, Ease::Linear, 1000ms).then([&z] {
        z.removeSelf();
    });
}

void PlayerBabyView::WakeUp(bool instant) {
    stopZZZ();
    PlayerController& p = pet();
    p.isSleeping = false;
    breathVel = kAwakeBreath;
    cancelSleepTransitions();
    // Waking may cut the fall asleep short with the body still stretched, so scale and eye height
    // are set at once before breathing resumes.
    characterGroup.setScale(1);
    eyesGroup.y = -36;
    startBreathing();
    const Duration time = instant ? 1ms : 200ms;
    sleepTweener1 = petTween(eyesGroup, {.rotation = 0}, time, Ease::OutQuad).then([this] { Awake(); });
    sleepTweener2 = petTween(thermometerGroup, {.x = 15, .y = -12, .rotation = -22}, time);
}

void PlayerBabyView::Awake() {
    PlayerController& p = pet();
    // Something may have begun an animation while the eyes were straightening; the face and the
    // queue are then left alone.
    if (p.isAnimating)
        return;
    updateFace();
    // A pet that is not hungry does something right after waking.
    if (!p.isHungry)
        randomAction();
    else
        p.checkActionQueue(false);
}

// The fart jump.

void PlayerBabyView::showAnimationFart() {
    PlayerController& p = pet();
    p.isAnimating = true;
    p.avoidEat = true;
    p.isBreathing = false;
    setEyes(Eyes::Happy);
    playSound("zibu_goup");
    // The crouch is the first of four phases, each started by the end of the one before:
    // `jumpFart`, `goDownAfterJump` and `touchGround` follow.
    petTween(characterGroup, {.xScale = 1.1f, .yScale = 0.9f}, 500ms, Ease::OutQuad).then([this] {
        jumpFart();
    });
}

void PlayerBabyView::jumpFart() {
    setEyes(Eyes::Fart);
    // The pet leans to a random side, and 1.25 times the tilt takes it from 8 to 10 degrees by the
    // top of the jump.
    const float tilt = randomInt(0, 1) == 0 ? -8.f : 8.f;
    characterGroup.y = -65;
    characterGroup.xScale = 0.95f;
    characterGroup.yScale = 1.05f;
    characterGroup.rotation = tilt;
    playSound("zibu_jump");
    fartGroup.y = 0;
    petTween(shadowGroup, {.xScale = 0.5f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    // Sound and cloud share the 300 ms delay. The cloud is full at 400 ms, begins to fade at 500
    // and is gone at 1000, so the two tweens on its alpha do not overlap.
    after(300ms, [this] { playSound("zibu_fart"); });
    petTween(fartGroup, {.y = 25}, 1000ms, Ease::OutExpo, 300ms);
    petTween(fartGroup, {.yScale = 1, .alpha = 1}, 100ms, Ease::OutExpo, 300ms);
    petTween(fartGroup, {.yScale = 1.1f, .alpha = 0}, 500ms, Ease::OutQuad, 500ms);
    petTween(characterGroup, {.y = -125, .rotation = 1.25f * tilt, .xScale = 1.1f, .yScale = 0.9f}, 800ms,
             Ease::OutQuad)
        .then([this] { goDownAfterJump(); });
}

// Shared by the fart jump and the plain jump. The way back to x = 0 is the second half of the
// plain jump's path; y and x both take 200 ms, so the end of x is the landing.
void PlayerBabyView::goDownAfterJump() {
    after(100ms, [this] { playSound("zibu_godown"); });
    petTween(shadowGroup, {.x = 0, .xScale = 0.7f, .yScale = 1, .alpha = 1}, 200ms, Ease::InQuad);
    petTween(characterGroup, {.y = 0, .xScale = 0.9f, .yScale = 1.1f}, 200ms, Ease::InQuad);
    petTween(characterGroup, {.x = 0}, 200ms, Ease::InQuad).then([this] { touchGround(); });
}

// Every jump ends here. The pet is free again 100 ms after it lands, while it still bounces; in a
// minigame it stays taken.
void PlayerBabyView::touchGround() {
    if (!pet().isMiniGame) {
        updateFace();
        animationEndTimer = after(100ms, [this] { animationEndAndCheckEvents(); });
    }
    playSound("zibu_fall");
    characterGroup.xScale = 1.5f;
    characterGroup.yScale = 0.5f;
    // A flip ends at 360 or -360, which looks like 0, so the reset does not show; after a fart
    // jump it straightens the tilt on impact.
    characterGroup.rotation = 0;
    eyesGroup.y = -36;
    // Breathing waits for the full 700 ms of the bounce, because both work on the body's scale.
    petTween(characterGroup, {.scale = 1}, 700ms, Ease::OutElastic).then([this] { startBreathing(); });
}

// The jumps for joy: half of the way back to the middle while rising, the rest while falling.

void PlayerBabyView::showJumpAnimation(bool superHappy) {
    PlayerController& p = pet();
    p.isAnimating = true;
    p.isBreathing = false;
    p.avoidEat = true;
    // A pet that rolled out to 500 is brought to 250 first; rising then takes it to 125 and
    // falling to 0.
    characterGroup.x = std::clamp(characterGroup.x, -250.f, 250.f);
    petTween(characterGroup, {.xScale = 1.3f, .yScale = 0.6f}, 500ms, Ease::OutExpo).then([this, superHappy] {
        if (superHappy)
            goUpOnJumpSuperHappy();
        else
            goUpOnJump();
    });
}

void PlayerBabyView::goUpOnJump() {
    setEyes(Eyes::Happy);
    playSound("zibu_happyjump");
    const float target = characterGroup.x / 2;
    characterGroup.y = -65;
    characterGroup.xScale = 0.95f;
    characterGroup.yScale = 1.05f;
    eyesGroup.y = -41;
    petTween(eyesGroup, {.y = -36}, 300ms, Ease::OutExpo);
    petTween(shadowGroup, {.xScale = 0.5f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    petTween(shadowGroup, {.x = target}, 300ms, Ease::OutQuad);
    petTween(characterGroup, {.y = -125, .scale = 1}, 300ms, Ease::OutExpo);
    petTween(characterGroup, {.x = target}, 300ms, Ease::OutQuad).then([this] { goDownAfterJump(); });
}

void PlayerBabyView::goUpOnJumpSuperHappy() {
    setEyes(Eyes::Happy);
    playSound("zibu_happyjump");
    eyesGroup.y = -36;
    const float target = characterGroup.x / 2;
    // The pet turns towards the middle: from the right it goes to -180 while rising and on to -360
    // while falling, one whole flip.
    const float turn = characterGroup.x > 0 ? -180 : 180;
    petTween(shadowGroup, {.xScale = 0.5f, .yScale = 0.7f, .alpha = 0.5f}, 300ms, Ease::OutExpo);
    petTween(shadowGroup, {.x = target}, 300ms, Ease::OutQuad);
    petTween(characterGroup, {.y = -200, .rotation = turn, .scale = 1}, 300ms, Ease::OutExpo);
    petTween(characterGroup, {.x = target}, 300ms, Ease::OutQuad).then([this] { goDownAfterHappyJump(); });
}

void PlayerBabyView::goDownAfterHappyJump() {
    // Rising has only halved x, so its sign still tells the starting side and the flip goes on in
    // the same direction.
    const float turn = characterGroup.x > 0 ? -360 : 360;
    petTween(shadowGroup, {.xScale = 0.7f, .yScale = 1, .alpha = 1}, 200ms, Ease::InExpo);
    petTween(shadowGroup, {.x = 0}, 200ms, Ease::InQuad);
    petTween(characterGroup, {.y = 0, .rotation = turn, .xScale = 0.9f, .yScale = 1.1f}, 200ms, Ease::InExpo);
    petTween(characterGroup, {.x = 0}, 200ms, Ease::InQuad).then([this] { touchGround(); });
}

// The roll out of the screen and back. The pet breathes while it rolls: only x and the eyes move.

void PlayerBabyView::showRollOverAnimationToPositionWithRotation(int index, float turn) {
    PlayerController& p = pet();
    p.avoidEat = true;
    p.isAnimating = true;
    eyesGroup.rotation = 0;
    const float target = rollTarget(index);
    // The sound comes at the midpoint of the 1000 ms, where this easing moves fastest.
    after(500ms, [this] { playSound("zibu_jump"); });
    petTween(characterGroup, {.x = target}, 1000ms, Ease::InOutExpo);
    petTween(eyesGroup, {.rotation = turn}, 1000ms, Ease::InOutExpo);
    petTween(shadowGroup, {.x = target}, 1000ms, Ease::InOutExpo).then([this] { goBackAfterRollOver(); });
}

void PlayerBabyView::goBackAfterRollOver() {
    // From the far places the pet may come back from the other side of the screen.
    if (std::abs(std::abs(characterGroup.x) - 500) < 0.5f && randomInt(0, 1) == 1) {
        // Body and shadow change sides together; at 500 the pet is out of sight, so the switch
        // does not show.
        characterGroup.x = -characterGroup.x;
        shadowGroup.x = characterGroup.x;
    }
    // Each way back frees the pet by itself: the roll when its shadow arrives, the jumps through
    // `touchGround`.
    switch (randomInt(1, 3)) {
    case 1: rollBackAfterRollOver(); break;
    case 2: showJumpAnimation(false); break;
    default: showJumpAnimation(true);
    }
}

void PlayerBabyView::rollBackAfterRollOver() {
    // The roll out left the eyes at its own angle, so they start from 0 again and make one full
    // turn on the way back.
    eyesGroup.rotation = 0;
    const float turn = characterGroup.x > 0 ? -360 : 360;
    petTween(eyesGroup, {.rotation = turn}, 1000ms, Ease::InOutExpo);
    petTween(characterGroup, {.x = 0}, 1000ms, Ease::InOutExpo);
    petTween(shadowGroup, {.x = 0}, 1000ms, Ease::InOutExpo).then([this] { animationEndAndCheckEvents(); });
}

// Teardown.

void PlayerBabyView::cleanAndDestroy() {
    // The stage's own timers and tweens stop before the base call, which removes the view and so
    // has to come last.
    chewingTimer.cancel();
    animationEndTimer.cancel();
    cancelOpenCloseTransitions();
    cancelSleepTransitions();
    PlayerStageView::cleanAndDestroy();
}

} // namespace game
