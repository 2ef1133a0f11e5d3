// What the kid does between the player's actions: breathing, blinking and glancing, the face of its mood,
// and the idle draw with its two jumps.
#include "game/pet/PlayerController.h"
#include "game/pet/kid/PlayerKidView.h"

#include <cmath>
#include <numbers>

namespace game {

using engine::Ease;
using namespace kid;

namespace {
// The body's width swings between 0.985 and 1.015 of its normal size.
constexpr double kBreathAmplitude = 0.015;
/// One full period of the breath in steps of the phase counter.
constexpr double kBreathPeriod = 4.02;
// Replaces breathVel as the step during a scream, so the counter passes kBreathPeriod and restarts
// after about 41 frames.
constexpr double kScreamPhaseStep = 0.1;
} // namespace

void PlayerKidView::enterFrame() {
    PlayerController& kid = pet();
    // A counter of 4 is one full cosine turn. At 4.02 the cosine is still about 0.9995, so
    // restarting at 0, where it is 1, causes no visible jump. The counter also advances while
    // isBreathing is off, so the phase keeps running through a pose.
    const double phase = radiusVel * std::numbers::pi / 2;
    if (radiusVel > kBreathPeriod)
        radiusVel = 0;
    if (kid.isBreathing) {
        const float s = float(1 + kBreathAmplitude * std::cos(phase));
        characterGroup.xScale = s;
        // Height mirrors width around 1: a width of 1.015 gives a height of 0.985, so the body
        // flattens as it widens.
        characterGroup.yScale = 2 - s;
        shadowGroup.xScale = s;
        // The countdown runs in breathing frames only, so a pose that clears isBreathing also
        // holds back the next idle action. While the kid breathes but is not free, the counter
        // goes on below zero, and the overdue action starts in the first breathing frame that
        // finds it free.
        kid.actionCounter -= 1;
        if (isFree()) {
            if (kid.actionCounter < 0)
                randomAction();
        } else if (kid.isShopping) {
            // Runs at ten times the breath's phase, sliding the shines 0.3 to either side ten
            // times per breath.
            const float sparkle = float(0.3 * std::sin(10 * phase));
            eyeLeft.shine2.x = sparkle;
            eyeRight.shine2.x = sparkle;
        }
    }
    if (kid.isScreaming) {
        radiusVel += kScreamPhaseStep;
        // startScream sets the width back to 1; this line brings the height from the 0.5 squash to
        // between 0.97 and 1.03.
        characterGroup.yScale = float(1 + 0.03 * std::cos(15 * phase));
        const float quiver = float(5 * std::cos(10 * phase));
        arm.rotation = quiver;
        arm2.rotation = quiver;
        // The tongue rests at -45 degrees in kTongue, so it shakes between -50 and -40.
        tongue.rotation = quiver - 45;
    } else {
        radiusVel += breathVel;
    }
}

bool PlayerKidView::isFree() const {
    const PlayerController& kid = pet();
    return PlayerStageView::isFree() && !kid.isShopping && !kid.isScreaming;
}

// A scream needs no test of its own here: showScreamAnimation raises isAnimating before it starts,
// and stopScream lowers both flags together.
bool PlayerKidView::freeForBlink() const {
    const PlayerController& kid = pet();
    return !kid.isAnimating && !kid.isSleeping && !kid.isPatting && !kid.isEating && !kid.isSuperHappy &&
           !kid.isDisregarded && !kid.isShopping;
}

std::vector<engine::Node*> PlayerKidView::eyesToBlink() {
    return {&eyeLeft.group, &eyeRight.group};
}

void PlayerKidView::moveEyesToRandomDirection() {
    const PlayerController& kid = pet();
    // A tired kid looks straight ahead and a sad one at the floor.
    const int down = kid.isTired ? 0 : (kid.isSad || kid.isLonely) ? randomInt(0, 6) : randomInt(-7, 6);
    // The right pupil gets 7 more because the whites lie at -3 and 4.5 within their groups. With
    // across at -3 the pupils go to -3 and 4, near the middle of both eyes, so the two glance the
    // same way.
    const int across = randomInt(-8, 2);
    move(eyeLeft.pupilGroup, {.x = float(across), .y = float(down)}, 200, Ease::OutExpo);
    move(eyeRight.pupilGroup, {.x = float(across + 7), .y = float(down)}, 200, Ease::OutExpo);
}

void PlayerKidView::updateFace() {
    PlayerController& kid = pet();
    // Called ahead of the first return, so it runs even when the face is left alone.
    kid.checkStats();
    if (kid.isShopping)
        return; // the closet owns the face
    // Placed before the busy test, so the thermometer follows isSick even while the kid sleeps,
    // eats or is in a pose.
    showSickOrHealthyFace();
    if (kid.isSleeping || kid.isPatting || kid.isAnimating || kid.isEating)
        return;
    if (kid.isDisregarded) {
        resetEyes();
        showDisregardedFace();
    } else if (kid.isSuperHappy) {
        // The order matters: this call sets the upper lids, which showSuperHappyFace leaves as
        // they are, and the second call then replaces the face number chosen here.
        showSadOrNormalFace();
        showSuperHappyFace();
    } else {
        resetEyes();
        showIfTiredOrNotFace();
        showSadOrNormalFace();
    }
}

void PlayerKidView::showSickOrHealthyFace() {
    showThermometer(thermometer, pet().isSick);
}

void PlayerKidView::showIfTiredOrNotFace() {
    // The heavy lids are used without a null test, so the eyes of this view must come from addEye
    // with allLids true.
    const float tired = pet().isTired ? 1 : 0;
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->bag.alpha = tired;
        eye->heavyLids->alpha = tired;
    }
}

void PlayerKidView::showSadOrNormalFace() {
    const PlayerController& kid = pet();
    const bool sad = kid.isSad || kid.isLonely;
    setFaceAndBody(sad ? 3 : 2, 1);
    smileyEyes(false, true);
    eyeLeft.upperLid->alpha = sad ? 1 : 0;
    eyeRight.upperLid->alpha = sad ? 1 : 0;
}

void PlayerKidView::showSuperHappyFace(bool) {
    setFaceAndBody(1, 1);
    smileyEyes(true, true);
    eyeLeft.heavyLids->alpha = 0;
    eyeRight.heavyLids->alpha = 0;
}

void PlayerKidView::stare(Eye& eye, float groupX, float pupilX) {
    eye.group.x = groupX;
    eye.pupilGroup.setPosition(pupilX, 0);
    // The pupil grows from its 9 by 12 picture size to a round 20 by 20, and the white below
    // widens from 25 to 32 to hold it.
    eye.pupil.setSize(20, 20);
    eye.shine1.alpha = 0;
    eye.ball.y = 1;
    eye.ball.setWidth(32);
    eye.ball.alpha = 1;
    eye.bag.setWidth(31);
    eye.bag.y = 1;
    eye.bag.alpha = 1;
    // Both lid pointers are null in an eye built without all lids.
    if (eye.heavyLids)
        eye.heavyLids->alpha = 0;
    if (eye.upperLid)
        eye.upperLid->alpha = 0;
    eye.upsetLid.alpha = 1;
}

void PlayerKidView::showDisregardedFace() {
    setFaceAndBody(3, 1);
    smileyEyes(false, true);
    stare(eyeLeft, -20, 0);
    stare(eyeRight, 19, 2);
    // Same place as in kThermometer, but turned to -25 degrees instead of the resting -35.
    move(thermometer, {.x = 49, .y = -73, .rotation = -25}, 300, Ease::OutExpo);
}

void PlayerKidView::chooseIdleAction() {
    PlayerController& kid = pet();
    // One draw decides everything, and some draws do nothing: a content kid that is not super
    // happy skips 1, and one that is sad but not hungry acts on 1 alone. A hungry kid asks for
    // food on any other draw than 1.
    const int r = randomInt(1, 4);
    const bool content = !kid.isHungry && !kid.isSad && !kid.isLonely && !kid.isTired && !kid.isSick;
    if (content) {
        if (r == 1 && kid.isSuperHappy) {
            kid.createFloatingHearts();
            showSuperHappyFace();
        } else if (r == 2) {
            showScreamAnimation();
        } else if (r == 3) {
            showHappyJumpAnimation();
        } else if (r == 4) {
            showAnimationFart();
        }
    } else if (r == 1) {
        showAnimationFart();
    } else if (kid.isHungry) {
        askForFood();
    }
}

// The fart jump: a crouch, a hop with a puff behind, a drop and the landing.

void PlayerKidView::showAnimationFart() {
    PlayerController& kid = pet();
    kid.isJumping = true;
    kid.isAnimating = true;
    kid.avoidEat = true;
    // With breathing off, enterFrame stops writing the body's scale, which would otherwise
    // overwrite the tweens of the jump frame by frame.
    kid.isBreathing = false;
    setFaceAndBody(2, 1);
    playSound("zibu_goup");
    // Each stage starts the next when its body tween ends: crouch, jumpFart, goDownAfterFartJump,
    // fallFromJump, touchGround.
    move(characterGroup, {.xScale = 1.1f, .yScale = 0.9f}, 50, Ease::OutQuad).then([this] { jumpFart(); });
}

void PlayerKidView::jumpFart() {
    setFaceAndBody(8, 1);
    playSound("zibu_jump");
    // The body leans 8 degrees to a random side and reaches 10 (8 * 1.25) at the top of the hop.
    const float tilt = randomInt(0, 1) == 0 ? 8.f : -8.f;
    characterGroup.y = -65;
    characterGroup.xScale = 0.95f;
    characterGroup.yScale = 1.05f;
    characterGroup.rotation = tilt;
    // arm1 and arm2 stand in for the resting arm while in the air; touchGround swaps them back and
    // shows the eyes again.
    arm1.x = -50;
    arm1.alpha = 1;
    arm1.rotation = -90;
    arm2.y = -143;
    arm2.alpha = 1;
    arm2.rotation = 100;
    arm.alpha = 0;
    hungryArm.alpha = 0;
    antennaGroup.rotation = -30;
    wingGroup.rotation = -30;
    taleGroup.rotation = -20;
    eyesGroup.alpha = 0;
    fartGroup.y = -10;
    fartGroup.yScale = 0.5f;
    // The sound waits 300 ms like the puff's first tweens. The puff fades in until 400 ms, starts
    // to fade at 500 and is gone at 1000, when the 800 ms hop and the 200 ms drop are over.
    later(300, [this] { playSound("zibu_fart"); });
    play({
        {shadowGroup, {.xScale = 0.6f, .yScale = 0.7f, .alpha = 0.5f}, 200, Ease::OutQuad},
        {wingGroup, {.rotation = 0}, 1000, Ease::OutElastic},
        {taleGroup, {.rotation = 20}, 1000, Ease::OutElastic},
        {antennaGroup, {.rotation = 0}, 800, Ease::OutElastic},
        {earGroup, {.y = -118}, 300, Ease::OutBack},
        {footLeft, {.x = -37, .y = -26, .rotation = 60}, 700, Ease::OutElastic},
        {footRight, {.x = 32, .y = -26, .rotation = -60}, 700, Ease::OutElastic},
        {arm1, {.rotation = 10}, 700, Ease::OutElastic},
        {arm2, {.rotation = 0}, 700, Ease::OutElastic},
        {fartGroup, {.y = 15}, 1000, Ease::OutExpo, 300},
        {fartGroup, {.yScale = 1, .alpha = 1}, 100, Ease::OutExpo, 300},
        {fartGroup, {.yScale = 1.1f, .alpha = 0}, 500, Ease::OutQuad, 500},
    });
    move(characterGroup, {.y = -75, .rotation = tilt * 1.25f, .xScale = 1.1f, .yScale = 0.9f}, 800,
         Ease::OutQuad)
        .then([this] { goDownAfterFartJump(); });
}

void PlayerKidView::goDownAfterFartJump() {
    // Sounds halfway through the 200 ms drop.
    later(100, [this] { playSound("zibu_godown"); });
    fallFromJump(50);
}

// The happy jump: a quick crouch, a beaming leap and the landing.

void PlayerKidView::showHappyJumpAnimation() {
    PlayerController& kid = pet();
    kid.isAnimating = true;
    kid.isJumping = true;
    kid.isBreathing = false;
    move(characterGroup, {.xScale = 1.1f, .yScale = 0.9f}, 50, Ease::OutExpo).then([this] {
        goUpOnHappyJump();
    });
}

void PlayerKidView::goUpOnHappyJump() {
    setFaceAndBody(4, 2);
    smileyEyes(true, false);
    playSound("zibu_happyjump");
    // Eyes and glasses ride up with the beaming face, from their resting heights of -99 and -100;
    // touchGround puts the glasses back.
    eyesGroup.y = -109;
    glassGroup.y = -108;
    play({
        {shadowGroup, {.xScale = 0.6f, .yScale = 0.7f, .alpha = 0.5f}, 300, Ease::OutExpo},
        {wingGroup, {.rotation = -30}, 300, Ease::OutBack},
        {taleGroup, {.rotation = -10}, 300, Ease::OutBack},
        {antennaGroup, {.rotation = -30}, 300, Ease::OutBack},
        {earGroup, {.y = -118}, 300, Ease::OutBack},
        {footLeft, {.x = -37, .y = -26, .rotation = 60}, 300, Ease::OutBack},
        {footRight, {.x = 32, .y = -26, .rotation = -60}, 300, Ease::OutBack},
        {arm1, {.rotation = 10}, 300, Ease::OutBack},
        {arm2, {.rotation = 0}, 300, Ease::OutBack},
    });
    move(characterGroup, {.y = -50, .scale = 1}, 300, Ease::OutExpo).then([this] { goDownAfterHappyJump(); });
}

void PlayerKidView::goDownAfterHappyJump() {
    fallFromJump(30);
}

// Both jumps come down alike, the wings, tail and antennae trailing at `flap` degrees.
void PlayerKidView::fallFromJump(float flap) {
    // Everything takes the same 200 ms as the body's fall, so feet and shadow are at rest when
    // touchGround runs.
    play({
        {shadowGroup, {.scale = 1, .alpha = 1}, 200, Ease::InExpo},
        {wingGroup, {.rotation = flap}, 200, Ease::InExpo},
        {taleGroup, {.rotation = flap}, 200, Ease::InExpo},
        {antennaGroup, {.rotation = flap}, 200, Ease::InExpo},
        {arm1, {.rotation = 120}, 200, Ease::InExpo},
        {arm2, {.rotation = -120}, 200, Ease::InExpo},
        {footLeft, {.x = kFootLeft.x, .y = kFootLeft.y, .rotation = 0}, 200, Ease::InExpo},
        {footRight, {.x = kFootRight.x, .y = kFootRight.y, .rotation = 0}, 200, Ease::InExpo},
    });
    move(characterGroup, {.y = 0, .xScale = 0.9f, .yScale = 1.1f}, 200, Ease::InExpo).then([this] {
        touchGround();
    });
}

void PlayerKidView::touchGround() {
    PlayerController& kid = pet();
    // The landing shows the mood the kid has now.
    kid.isAnimating = false;
    // updateFace returns before picking a face while isAnimating is set, so the flag is lowered
    // for this call and raised again for the rest of the landing.
    updateFace();
    kid.isAnimating = true;
    playSound("zibu_fall");
    characterGroup.setScale(1);
    characterGroup.xScale = 1.3f;
    characterGroup.yScale = 0.5f;
    characterGroup.rotation = 0;
    // The arm appears at 120 degrees, the angle at which arm1 ended the fall, so the swap below
    // does not show as a jump.
    arm.x = -35;
    arm.alpha = 1;
    arm.rotation = 120;
    glassGroup.y = kGlassSlot.y;
    earGroup.y = kEarSlot.y;
    arm1.alpha = 0;
    arm2.alpha = 0;
    eyesGroup.alpha = 1;
    play({
        {taleGroup, {.rotation = 0}, 1000, Ease::OutElastic},
        {wingGroup, {.rotation = 0}, 1000, Ease::OutElastic},
        {antennaGroup, {.rotation = 0}, 800, Ease::OutElastic},
        {characterGroup, {.scale = 1}, 700, Ease::OutElastic},
    });
    // The end hangs on the arm because no landing tween lasts longer. Breathing restarts after the
    // body's 700 ms scale tween, so the two do not compete for the scale.
    move(arm, {.rotation = 0}, 1000, Ease::OutElastic).then([this] {
        pet().isJumping = false;
        startBreathing();
        animationEndAndCheckEvents();
    });
}

} // namespace game
