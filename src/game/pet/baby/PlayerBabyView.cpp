/*
 * Builds the baby from nested groups and images once, in the constructor, and afterwards changes
 * its look by setting or tweening their alpha, scale and place. updateFace is the way into the
 * faces: it lets the controller check the stats, then picks one face by a fixed priority of the
 * controller's flags, and setEyes swaps the eye set to match. The same flags decide whether a
 * blink may run and what the idle draw does. The members are references to parts, so a group has
 * to be made before the parts that go inside it.
 */
#include "game/pet/baby/PlayerBabyView.h"

#include "game/pet/PlayerController.h"

#include <cmath>

namespace game {

using namespace std::chrono_literals;
using engine::Ease;
using engine::Group;
using engine::Image;

namespace {

// Appends the group after the parent's present children, so it draws over them. An alpha of 0
// builds a part that waits hidden until a face or an animation shows it.
Group& groupIn(Group& parent, float x, float y, float alpha = 1) {
    Group& group = parent.add<Group>();
    group.setPosition(x, y);
    group.alpha = alpha;
    return group;
}

// Inserts at a fixed place among the children instead of appending. The fart goes in at 1 and then
// the body at 2, so the order of these two calls matters.
Group& groupAt(Group& parent, int index, float y) {
    Group& group = parent.addAt<Group>(index);
    group.y = y;
    return group;
}

// Hands back the same image, so that a reference member can be bound and hidden in one
// initializer.
Image& hidden(Image& image) {
    image.alpha = 0;
    return image;
}

} // namespace

// The fields are made in the order they are drawn; the body and the fart cloud go under the dirt that the
// base put in the body group.
PlayerBabyView::PlayerBabyView(engine::Runtime& runtime, PetArt& art)
    : PlayerStageView(runtime, art, {.amplitude = 0.03f, .shadowOffset = 0.3f, .countsOnlyWhenFree = true}),
      fartGroup(groupAt(characterGroup, 1, 0)), fartImage(art.image(fartGroup, "fart", 28, 45, 0, 22)),
      bodyGroup(groupAt(characterGroup, 2, 0)), bodyImage(art.image(bodyGroup, "baby_body", 89, 72, 0, -36)),
      cheeksImage(hidden(art.image(bodyGroup, "baby_cheeks", 104, 33, 0, -27))),
      dirtyImage(art.image(dirtyGroup, "baby_dirty", 89, 72)),
      thermometerGroup(groupIn(characterGroup, 15, -12, 0)),
      thermometerImage(art.image(thermometerGroup, "thermometer", 19, 62, 0, 31)),
      disregardedMouthGroup(groupIn(characterGroup, 0, -9, 0)),
      disregardedMouthImage(art.image(disregardedMouthGroup, "baby_mouth2", 55, 6)),
      sadMouthGroup(groupIn(characterGroup, 0, -9, 0)),
      sadMouthImage(art.image(sadMouthGroup, "baby_sad_mouth", 24, 12)),
      eyesGroup(groupIn(characterGroup, 0, -36)), openEyesGroup(groupIn(eyesGroup, 0, 0)),
      leftEye(makeEye(-17, -1)), rightEye(makeEye(17, 1)), happyEyesGroup(groupIn(eyesGroup, 0, 2, 0)),
      happyEyeLeft(art.image(happyEyesGroup, "eyesmile", 13, 8, -22, 0)),
      happyEyeRight(art.image(happyEyesGroup, "eyesmile", 13, 8, 22, 0)),
      sleepingEyesGroup(groupIn(eyesGroup, 0, 11, 0)),
      sleepingEyeLeft(art.image(sleepingEyesGroup, "eye_sleeping", 22, 9, -22, 0)),
      sleepingEyeRight(art.image(sleepingEyesGroup, "eye_sleeping", 22, 9, 22, 0)),
      fartEyesGroup(groupIn(eyesGroup, 0, 0, 0)),
      fartEyes(art.image(fartEyesGroup, "baby_fart_eyes", 74, 12)),
      mouthGroup(groupIn(characterGroup, 0, -37, 0)),
      mouthImage(art.image(mouthGroup, "baby_mouth", 77, 64, 0, -7)),
      tongueImage(art.image(mouthGroup, "baby_tonge", 50, 29, 0, 4)) {
    fartGroup.alpha = 0;
    // The dirt is centred at the same height as the body image, whose size of 89 by 72 it shares.
    dirtyGroup.y = -36;
    thermometerGroup.rotation = -45;
    // The tongue grows downward from its root.
    tongueImage.setAnchor(0.5f, 0);
}

// `side` is -1 for the left eye and 1 for the right, and mirrors the offsets. The ball lands at
// -17 - 5 = -22 or 17 + 5 = 22, the same places as the smiling and sleeping eyes, so a swap of eye
// sets does not shift the eyes.
PlayerBabyView::OpenEye PlayerBabyView::makeEye(float eyeX, float side) {
    Group& group = groupIn(openEyesGroup, eyeX, 0);
    Image& bag = hidden(art().image(group, "eyebag", 30, 19, 5 * side, 11));
    Image& ball = art().image(group, "eye", 30, 36, 5 * side, 0);
    Group& pupil = groupIn(group, 2 * side, 0);
    Image& pupilImage = art().image(pupil, "pupil", 9, 12);
    Image& shine1 = art().image(pupil, "shine", 6, 6);
    // The baby's own glints: round and wet, so that big sad pupils read as teary, not starry.
    Image& shine2 = hidden(art().image(pupil, "baby_shine2", 6, 6));
    // The right lids are the left ones mirrored, a little off the eye's middle so that they sit on it.
    Image& lids = hidden(art().image(group, "eyelids", 30, 36, side < 0 ? -5 : 5.8f, 0));
    lids.xScale = side < 0 ? 1 : -1;
    // The sad lid is drawn on the ball itself, so it sits where the ball does.
    Image& sadLid = hidden(art().image(group, "baby_eyelid_sad", 30, 36, 5 * side, 0));
    sadLid.xScale = side < 0 ? 1 : -1;
    // The order must match the fields of OpenEye: most of them are image references, so two
    // swapped ones would still compile.
    return {group, bag, ball, pupil, pupilImage, shine1, shine2, lids, sadLid};
}

// The faces.

void PlayerBabyView::updateFace() {
    PlayerController& p = pet();
    p.checkStats();
    showSickOrHealthyFace();
    // In these states something else owns the eyes, and only the thermometer is kept up to date.
    // Code that ends such a state has to clear its flag before it calls updateFace, or the old
    // face stays.
    if (p.isSleeping || p.isPatting || p.isAnimating || p.isEating)
        return;
    if (p.isDisregarded)
        return showDisregardedFace();
    if (p.isSuperHappy)
        return showSuperHappyFace();
    resetEyes();
    showSadOrNormalFace();
    // Comes last because setEyes, called in the step before, clears the bags and lids through
    // resetEyes.
    showIfTiredOrNotFace();
}

// Takes off what the sad, tired, happy and fart looks add, but does not choose an eye set: the
// open eyes' groups and the sleeping eyes keep their alpha, and the pupils keep their place.
// setEyes does the choosing.
void PlayerBabyView::resetEyes() {
    eyesGroup.yScale = 1;
    for (OpenEye* eye : {&leftEye, &rightEye}) {
        eye->pupilGroup.setScale(1);
        eye->pupilShine1.alpha = 1;
        eye->pupilShine2.alpha = 0;
        eye->eyeBag.alpha = 0;
        eye->eyeLids.alpha = 0;
        eye->sadLid.alpha = 0;
    }
    fartEyesGroup.alpha = 0;
    happyEyesGroup.alpha = 0;
}

// Hides all the sets first and then shows one, so two sets never overlap. Normal and Sad share the
// open eyes, so going from Sad to Normal relies on resetEyes to bring the pupils from 1.5 back to
// 1 and swap the glints.
void PlayerBabyView::setEyes(Eyes kind) {
    resetEyes();
    leftEye.group.alpha = rightEye.group.alpha = 0;
    happyEyesGroup.alpha = sleepingEyesGroup.alpha = 0;
    showSadMouth(kind == Eyes::Sad);
    switch (kind) {
    case Eyes::Normal: leftEye.group.alpha = rightEye.group.alpha = 1; break;
    case Eyes::Happy: happyEyesGroup.alpha = 1; break;
    case Eyes::Sleeping: sleepingEyesGroup.alpha = 1; break;
    case Eyes::Sad:
        // Big glossy pupils under drooping lids, with a tear.
        leftEye.group.alpha = rightEye.group.alpha = 1;
        for (OpenEye* eye : {&leftEye, &rightEye}) {
            // Back to the places makeEye gave the pupils, since a random gaze may have left them
            // elsewhere.
            eye->pupilGroup.setPosition(eye == &leftEye ? -2 : 2, 0);
            eye->pupilGroup.alpha = 1;
            eye->pupilGroup.setScale(1.5f);
            eye->pupilShine1.alpha = 0;
            eye->pupilShine2.alpha = 1;
            eye->sadLid.alpha = 1;
        }
        break;
    case Eyes::Fart: fartEyesGroup.alpha = 1; break;
    }
}

void PlayerBabyView::showSickOrHealthyFace() {
    showThermometer(thermometerGroup, pet().isSick);
}

void PlayerBabyView::showDisregardedFace() {
    resetEyes();
    setEyes(Eyes::Sad);
    // The sad eyes bring the frown with them, so it is taken off after setEyes, not before.
    showSadMouth(false);
    // Once the flat mouth is fully shown, further face updates leave it alone instead of popping
    // it open again.
    if (disregardedMouthGroup.alpha < 1) {
        disregardedMouthGroup.xScale = 0.3f;
        petTween(disregardedMouthGroup, {.xScale = 1, .alpha = 1}, 100ms, Ease::OutExpo);
    }
}

void PlayerBabyView::showSadMouth(bool shown) {
    sadFace_ = shown;
    sadMouthGroup.alpha = shown ? 1 : 0;
}

void PlayerBabyView::hideFlatMouth(engine::Duration time) {
    petTween(disregardedMouthGroup, {.xScale = 0.8f, .alpha = 0}, time, Ease::OutExpo);
}

void PlayerBabyView::showSadOrNormalFace() {
    setEyes(pet().isSad || pet().isLonely ? Eyes::Sad : Eyes::Normal);
    hideFlatMouth(100ms);
}

void PlayerBabyView::showSuperHappyFace(bool) {
    setEyes(Eyes::Happy);
    hideFlatMouth(100ms);
}

void PlayerBabyView::showIfTiredOrNotFace() {
    const float shown = pet().isTired ? 1 : 0;
    // Written for both outcomes, so a rested baby loses its bags and lids here.
    for (OpenEye* eye : {&leftEye, &rightEye})
        eye->eyeBag.alpha = eye->eyeLids.alpha = shown;
}

// The loops.

bool PlayerBabyView::freeForBlink() const {
    // Blinking is left to the plain open eyes. Being tired, hungry or sick does not stop it.
    const PlayerController& p = pet();
    return !(p.isDisregarded || p.isSad || p.isLonely || p.isAnimating || p.isSleeping || p.isPatting ||
             p.isEating || p.isSuperHappy || p.isMiniGame);
}

void PlayerBabyView::moveEyesToRandomDirection() {
    const float gazeY = pet().isTired ? -3 : float(randomInt(-7, 6));
    const float left = float(randomInt(-8, 2));
    // The right pupil stays 9 further along than the left: a left x of -8 puts the right at 1, and
    // 2 puts it at 11. Both share one height, which is fixed for a tired baby.
    petTween(leftEye.pupilGroup, {.x = left, .y = gazeY}, 200ms, Ease::OutExpo);
    petTween(rightEye.pupilGroup, {.x = left + 9, .y = gazeY}, 200ms, Ease::OutExpo);
}

void PlayerBabyView::onFrame(double angle) {
    const PlayerController& p = pet();
    // The wet glints tremble by 0.3 to each side, ten times per full turn of the angle. Inside
    // pupils scaled to 1.5 that comes to 0.45.
    if (p.isSad || p.isDisregarded || p.isLonely)
        leftEye.pupilShine2.x = rightEye.pupilShine2.x = float(0.3 * std::sin(10 * angle));
}

void PlayerBabyView::chooseIdleAction() {
    PlayerController& p = pet();
    const int r = randomInt(1, 6);
    // A content baby plays: 2 to 5 jump or roll, 6 farts, and 1 gives hearts only when it is super
    // happy, otherwise nothing. With any of these needs it just farts on 1 or begs when hungry; a
    // tired baby that is not hungry does nothing on a 4.
    if (!(p.isHungry || p.isSad || p.isLonely || p.isTired || p.isSick)) {
        switch (r) {
        case 1:
            if (p.isSuperHappy)
                p.createFloatingHearts();
            break;
        case 2: showJumpAnimation(false); break;
        case 3: showJumpAnimation(true); break;
        // Places 1 and 2 lie on the positive side and 3 and 4 on the negative, so the sign of the
        // turn follows the direction of the roll.
        case 4: showRollOverAnimationToPositionWithRotation(randomInt(1, 2), 360); break;
        case 5: showRollOverAnimationToPositionWithRotation(randomInt(3, 4), -360); break;
        default: showAnimationFart();
        }
        return;
    }
    if (r == 1)
        showAnimationFart();
    else if (p.isHungry)
        askForFood();
}

} // namespace game
