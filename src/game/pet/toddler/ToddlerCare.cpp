// What the toddler does when it is full, hungry, patted, put to bed, woken, and in the minigames, and how
// it lets go of everything when it is released.
#include "game/pet/PlayerController.h"
#include "game/pet/toddler/PlayerToddlerView.h"
#include "game/pet/toddler/ToddlerPlaces.h"
#include "game/services/SoundManager.h"

namespace game {

using namespace std::chrono_literals;
using namespace toddler;
using engine::Duration;
using engine::Ease;

// The crumbs of a meal fall from the mouth at random moments of the first second.
void PlayerToddlerView::createEatingCrumbs() {
    // Each slot gets a crumb of its own, and its timer handle stays in createCrumbsTimer so that
    // cleanAndDestroy can cancel falls that have not begun.
    for (engine::TimerHandle& slot : createCrumbsTimer) {
        engine::Image& crumb =
            art().image(characterGroup, "crumb", 8, 8, float(randomInt(-25, 25)), kCrumbsY);
        crumb.alpha = 0;
        crumb.setScale(float(randomInt(50, 100)) / 100);
        crumb.rotation = float(randomInt(0, 360));
        engine::Handle<engine::Image> held(crumb);
        slot = after(Duration(200 * randomInt(0, 5)), [this, held] {
            if (!held)
                return;
            // From y -28 the crumb sinks to somewhere between -10 and 0, a drop of 18 to 28
            // points, and fades out on the way.
            held->alpha = 1;
            // The fall is the crumb's own: it ends with the crumb, not with the pet's tag.
            held->tween({.y = -float(randomInt(0, 10)), .alpha = 0}, 400ms).then([held] {
                if (held)
                    held->removeSelf();
            });
        });
    }
}

// The refusal: eyes shut, the pet pushes the food away with its left arm.

void PlayerToddlerView::showNotHungryAnimation() {
    PlayerController& p = pet();
    // A pet already taken by another animation skips the refusal, so releaseFood is not scheduled
    // and cannot clear that animation's flag.
    if (p.isAnimating)
        return;
    p.isAnimating = true;
    setFaceAndBody(2, 1);
    setEyes(Eyes::sleep);
    leftArm.xScale = -1;
    leftArm.x = kLeftArm.x + 1;
    petTween(leftArm, {.rotation = -40}, 300ms, Ease::OutExpo);
    releaseFoodTimer = after(1000ms, [this] { releaseFood(); });
}

// Ends the refusal: the arm is unmirrored and put at its rest, then springs from -45 to 0 degrees.
// The pet is already free while the spring plays.
void PlayerToddlerView::releaseFood() {
    // A mouth opening still in its 200 ms squash would call openMouth and take the pet again, so
    // it is stopped first.
    openMouthToEatTweener.cancel();
    leftArm.xScale = 1;
    leftArm.setPosition(kLeftArm.x, kLeftArm.y);
    leftArm.rotation = -45;
    pet().isAnimating = false;
    pet().resetActionCounter();
    updateFace();
    petTween(leftArm, {.rotation = 0}, 700ms, Ease::OutElastic);
}

// Begging: the mouth open, the right arm waving for food.

void PlayerToddlerView::askForFood() {
    // A stopAsking left from an earlier begging would cut this one short.
    askingFoodTimer.cancel();
    playOpenMouthSound();
    pet().isAnimating = true;
    setFaceAndBody(0, 2);
    hungryArm.alpha = 1;
    hungryArm.rotation = 180;
    body2.yScale = 0.9f;
    mouth1.setPosition(kMouth.x, kMouth.y);
    mouth1.rotation = 0;
    mouth2.setPosition(kMouth.x, kMouth.y);
    mouth3.setPosition(kMouth.x, kMouth.y - 6);
    mouth3.rotation = -13;
    leftArm.y = kLeftArm.y + 2;
    // hungryArm stands in for the right arm, and the second pair belongs to the jumps and the open
    // mouth; of the usual arms only leftArm stays.
    rightArm.alpha = leftArm2.alpha = rightArm2.alpha = 0;
    petTween(body2, {.yScale = 1}, 200ms, Ease::OutExpo);
    petTween(eyesGroup, {.y = kEyesRest - 13}, 200ms, Ease::OutExpo);
    for (OpenEye* eye : {&eyeLeft, &eyeRight})
        petTween(eye->pupilGroup, {.x = eye->eyeBall.x, .y = 0}, 200ms, Ease::OutExpo);
    petTween(thermometerGroup, {.x = kThermometerBegging.x, .y = kThermometerBegging.y, .rotation = -30},
             300ms, Ease::OutExpo, 25ms);
    // The arm comes from 180 to 70 degrees in 500 ms, then swings to 30 and back twice. Delays put
    // the five tweens in a row, and cancelBegging stops them through this list.
    askForFoodTweener = {
        petTween(hungryArm, {.rotation = 70}, 500ms, Ease::OutBack),
        petTween(hungryArm, {.rotation = 30}, 200ms, Ease::InOutQuad, 500ms),
        petTween(hungryArm, {.rotation = 70}, 200ms, Ease::InOutQuad, 700ms),
        petTween(hungryArm, {.rotation = 30}, 200ms, Ease::InOutQuad, 900ms),
        petTween(hungryArm, {.rotation = 70}, 200ms, Ease::InOutQuad, 1100ms),
    };
    // The last swing starts at 1100 ms and lasts 200, so the begging ends just as the arm stops.
    askingFoodTimer = after(1300ms, [this] { stopAsking(); });
}

// Gives the pet back after begging. The flag falls at once, but queued actions wait until the left
// arm has settled 400 ms later.
void PlayerToddlerView::stopAsking() {
    pet().isAnimating = false;
    resetEyes();
    updateFace();
    body1.yScale = 1.1f;
    hungryArm.alpha = 0;
    rightArm.alpha = 1;
    rightArm.rotation = -90;
    rightArm.y = kRightArm.y + 2;
    petTween(rightArm, {.x = kRightArm.x, .y = kRightArm.y, .rotation = 0}, 400ms, Ease::OutBack);
    petTween(leftArm, {.y = kLeftArm.y}, 400ms, Ease::OutBack).then([this] { pet().checkActionQueue(); });
    petTween(eyesGroup, {.y = kEyesRest}, 300ms, Ease::OutQuad);
    petTween(body1, {.yScale = 1}, 300ms, Ease::OutQuad);
}

// Patting: a content face with the eyes closed, the arms relaxed.

void PlayerToddlerView::startPatting() {
    setFaceAndBody(0, 2);
    resetEyes();
    body2.yScale = 0.9f;
    eyeLeft.group.alpha = eyeRight.group.alpha = 0;
    eyeLeftSmile.alpha = eyeRightSmile.alpha = 0;
    eyeLeftSleep.alpha = eyeRightSleep.alpha = 1;
    // A pat repeated while the eyes are up makes no jump.
    if (eyesGroup.y != kEyesRest - 12) {
        // With the rest at -62, the eyes leap to -77 and settle at -74; eyes found at exactly -74
        // skip this.
        eyesGroup.y = kEyesRest - 15;
        petTween(eyesGroup, {.y = kEyesRest - 12}, 300ms, Ease::OutExpo);
    }
    // startPatting and endPatting share these two handles: each stops the other's arm tweens, or
    // both would pull at the same arm.
    pattTweener1.cancel();
    pattTweener2.cancel();
    pattTweener1 = petTween(leftArm, {.y = kLeftArm.y + 6}, 300ms, Ease::OutExpo);
    pattTweener2 = petTween(rightArm, {.y = kRightArm.y + 6}, 300ms, Ease::OutExpo);
    petTween(body2, {.yScale = 1}, 200ms, Ease::OutExpo);
    petTween(thermometerGroup, {.y = -32}, 200ms, Ease::OutExpo);
    playSound("zibu_purr");
}

void PlayerToddlerView::endPatting() {
    resetEyes();
    updateFace();
    pet().resetActionCounter();
    body1.yScale = 1.2f;
    eyeLeftSleep.alpha = eyeRightSleep.alpha = 0;
    pattTweener1.cancel();
    pattTweener2.cancel();
    pattTweener1 = petTween(leftArm, {.y = kLeftArm.y}, 200ms, Ease::OutExpo);
    pattTweener2 = petTween(rightArm, {.y = kRightArm.y}, 200ms, Ease::OutExpo);
    petTween(body1, {.yScale = 1}, 300ms, Ease::OutExpo);
    stopSound("zibu_purr");
}

// The minigames.

void PlayerToddlerView::prepareViewForMiniGame() {
    touchDetector.onTouch({});
    updateFace();
    showSuperHappyFace();
    setFaceAndBody(1, 1);
    pet().isBreathing = true;
    // The jumps tween the shadow's alpha back to 1, so it is hidden through isVisible, which those
    // tweens leave alone.
    shadowGroup.isVisible = false;
    thermometerGroup.isVisible = false;
    minigameResumed();
}

// Squashes the pet for 200 ms, then opens its mouth and throws out gameArm. The sequence ends with
// isAnimating still set.
void PlayerToddlerView::showGameOverAnimation() {
    pet().isAnimating = true;
    pet().isBreathing = false;
    petTween(characterGroup, {.xScale = 1.1f, .yScale = 0.8f}, 200ms, Ease::InQuint).then([this] {
        openMouth();
        art().sounds().playSound("zibu_happyjump", "minigames");
        // openMouth shows both raised arms, so this must follow it, to keep leftArm2 and put
        // gameArm in place of rightArm2.
        leftArm.alpha = rightArm.alpha = rightArm2.alpha = 0;
        gameArm.alpha = 1;
        gameArm.rotation = 100;
        leftArm2.alpha = 1;
        leftArm2.rotation = -90;
        petTween(characterGroup, {.scale = 1}, 700ms, Ease::OutElastic).then([this] {
            radiusVel = 1;
            pet().isBreathing = true;
        });
        petTween(leftArm2, {.rotation = 10}, 700ms, Ease::OutElastic);
        petTween(gameArm, {.rotation = 45, .scale = 1.7f}, 1000ms, Ease::OutElastic);
    });
}

// Sleep: a breath drawn in, then the pet relaxes, snores and lets off a Z every 800 ms.

void PlayerToddlerView::cancelSleepTransitions() {
    // Sleep and FallAsleep both fill sleepTweener, so one call stops whichever stage is running,
    // together with the callbacks chained to its tweens.
    for (engine::TweenHandle& tween : sleepTweener)
        tween.cancel();
}

// Sleep comes in two stages, the breath drawn in for 500 ms and then FallAsleep. Breathing stays
// off until FallAsleep's body tween ends, and then runs at the pace set here.
void PlayerToddlerView::Sleep(bool instant) {
    PlayerController& p = pet();
    // Falling asleep again stops a waking in progress, so that it cannot wake the pet in its sleep.
    for (engine::TweenHandle& tween : wakeUpTweener)
        tween.cancel();
    wakeUpTweener.clear();
    p.isBreathing = false;
    p.isSleeping = true;
    breathVel = kAsleepBreath;
    setFaceAndBody(4, 1);
    setEyes(Eyes::sleep);
    cancelSleepTransitions();
    mouth4.setPosition(kMouth.x, kMouth.y);
    mouth4.rotation = 0;
    mouth4.yScale = 0.7f;
    if (instant) {
        // The breath stage would have carried the thermometer here; without it the place and tilt
        // are set directly, so FallAsleep starts from the same point.
        thermometerGroup.setPosition(kThermometerSleeping.x, kThermometerSleeping.y);
        thermometerGroup.rotation = -40;
        FallAsleep(true);
        return;
    }
    playSound("zibu_breath");
    const Duration breath = 500ms;
    // The step to FallAsleep hangs on the thermometer's tween alone, so it is taken once. The
    // empty handle brings the list to nine, as many as FallAsleep stores.
    sleepTweener = {
        petTween(eyesGroup, {.y = kEyesRest - 10}, breath, Ease::OutQuint),
        petTween(eyeLeftSleep, {.x = -24}, breath, Ease::OutQuint),
        petTween(eyeRightSleep, {.x = 24}, breath, Ease::OutQuint),
        petTween(leftArm, {.y = kLeftArm.y - 3}, breath, Ease::OutQuint),
        petTween(rightArm, {.y = kRightArm.y - 3}, breath, Ease::OutQuint),
        petTween(mouth4, {.y = kMouth.y - 5}, breath, Ease::OutQuint),
        petTween(characterGroup, {.xScale = 0.95f, .yScale = 1.1f}, breath, Ease::OutQuint),
        petTween(thermometerGroup,
                 {.x = kThermometerSleeping.x, .y = kThermometerSleeping.y, .rotation = -40}, breath,
                 Ease::OutQuint)
            .then([this] { FallAsleep(false); }),
        {},
    };
}

void PlayerToddlerView::FallAsleep(bool instant) {
    cancelSleepTransitions();
    // An instant sleep still goes through tweens, 1 ms long, so that the Zs and the breathing
    // start from the same callbacks as in a slow one.
    const Duration relax = instant ? 1ms : 700ms;
    const Duration thermometer = instant ? 1ms : 500ms;
    constexpr Ease ease = Ease::InOutQuint;
    eyesGroup.rotation = 0;
    // The head droops to one side.
    sleepTweener = {
        petTween(body1, {.yScale = 1.05f}, relax, ease),
        petTween(eyesGroup, {.x = -6, .y = kEyesRest + 2, .rotation = -28}, relax, ease),
        petTween(eyeLeftSleep, {.x = -22}, relax, ease),
        petTween(eyeRightSleep, {.x = 22}, relax, ease),
        petTween(leftArm, {.y = kLeftArm.y + 6}, relax, ease),
        petTween(rightArm, {.y = kRightArm.y + 6}, relax, ease),
        petTween(mouth4, {.x = kMouth.x + 4, .y = kMouth.y + 1, .rotation = -32, .yScale = 1}, relax, ease)
            .then([this, instant] {
                if (!instant)
                    playSound("zibu_snoring");
                createZZZ();
                startZZZ();
            }),
        petTween(characterGroup, {.scale = 1}, relax, ease).then([this] { startBreathing(); }),
        petTween(thermometerGroup, {.y = kThermometerSleeping.y - 11, .rotation = -60}, thermometer, ease),
    };
}

// A Z rises from the sleeping pet on the view itself, so that it neither breathes nor tilts.
void PlayerToddlerView::createZZZ() {
    engine::Image& z = art().image(*this, "z", 16, 16, -55, -95);
    z.name = "z";
    z.setScale(float(randomInt(50, 100)) / 100);
    // Two legs of 1000 ms each, the second delayed to follow the first. At one Z every 800 ms, up
    // to three are in the air together.
    petTween(z, {.x = -74, .y = -118, .rotation = -15}, 1000ms);
    petTween(z, {.x = -97, .y = -130, .rotation = -30, .alpha = 0}, 1000ms, Ease::Linear, 1000ms).then([&z] {
        z.removeSelf();
    });
}

// Waking needs no sound: the pet stretches back into its plain face.
void PlayerToddlerView::WakeUp(bool instant) {
    stopZZZ();
    PlayerController& p = pet();
    p.isSleeping = false;
    p.isBreathing = false;
    // Without this a half-finished FallAsleep could still start the Zs after the pet is up.
    cancelSleepTransitions();
    updateFace();
    setFaceAndBody(1, 1);
    eyeLeftSleep.alpha = eyeRightSleep.alpha = 0;
    eyeLeftSleep.x = -kSleepingEyeApart;
    eyeRightSleep.x = kSleepingEyeApart;
    body1.yScale = 1;
    characterGroup.yScale = 1.05f;
    // The plain mouth starts tilted like the drooping head, whose eyes lie at -28, and straightens
    // with them.
    mouth1.rotation = -28;
    const Duration time = instant ? 1ms : 200ms;
    const Ease ease = Ease::OutExpo;
    // A second call replaces the waking in progress, so Awake runs once, not twice.
    for (engine::TweenHandle& tween : wakeUpTweener)
        tween.cancel();
    wakeUpTweener = {
        petTween(eyesGroup, {.x = 0, .y = kEyesRest, .rotation = 0}, time, ease),
        petTween(eyeLeftSleep, {.x = -24}, time, ease),
        petTween(eyeRightSleep, {.x = 24}, time, ease),
        petTween(leftArm, {.y = kLeftArm.y}, time, ease),
        petTween(rightArm, {.y = kRightArm.y}, time, ease),
        petTween(mouth1, {.x = kMouth.x, .y = kMouth.y, .rotation = 0}, time, ease),
        petTween(thermometerGroup, {.x = kThermometerPlain.x, .y = kThermometerPlain.y, .rotation = -45},
                 time, ease),
        petTween(characterGroup, {.scale = 1}, time, Ease::InOutQuint).then([this] { Awake(); }),
    };
}

// Finishes the waking once the body is back at scale 1. Breathing and the action counter are
// restored even when another animation holds the pet.
void PlayerToddlerView::Awake() {
    wakeUpTweener.clear();
    PlayerController& p = pet();
    breathVel = kAwakeBreath;
    startBreathing();
    p.resetActionCounter();
    // An animation begun during the 200 ms of waking keeps its own face, and no action is started
    // over it.
    if (p.isAnimating)
        return;
    updateFace();
    if (!p.isHungry)
        randomAction();
    else
        p.checkActionQueue();
}

// Teardown: every handle the view holds, then the shared rest.
void PlayerToddlerView::cleanAndDestroy() {
    // The callbacks of these tweens and timers capture the view, so they are stopped before the
    // base class takes it down.
    cancelSleepTransitions();
    for (engine::TweenHandle& tween : wakeUpTweener)
        tween.cancel();
    for (engine::TimerHandle& timer : createCrumbsTimer)
        timer.cancel();
    cancelBegging();
    releaseFoodTimer.cancel();
    chewingTimer.cancel();
    animationEndTimer.cancel();
    pattTweener1.cancel();
    pattTweener2.cancel();
    PlayerStageView::cleanAndDestroy();
}

} // namespace game
