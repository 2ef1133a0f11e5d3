/*
 * Builds the toddler's picture tree, then turns the pet's mood flags into a mouth, a body, an eye
 * set and a thermometer pose. updateFace is the hub: it refreshes the stats, updates the
 * thermometer, stops while the pet is busy, and otherwise follows one mood path. Pieces are
 * swapped by alpha, while mouths, pupils and the thermometer glide with tweens. The mood methods
 * build on what the previous one left, such as a hidden mouth parked off its place, so their order
 * matters. Blinking, the gaze and the idle draw read the same controller flags.
 */
#include "game/pet/toddler/PlayerToddlerView.h"

#include "game/pet/PlayerController.h"
#include "game/pet/toddler/ToddlerPlaces.h"

#include <cmath>

namespace game {

using namespace std::chrono_literals;
using namespace toddler;
using engine::Ease;
using engine::Group;
using engine::Image;

namespace {

// Gives back the same image, so it can wrap a creation call inside the constructor's initialisers
// and still bind the field's reference.
Image& hidden(Image& image) {
    image.alpha = 0;
    return image;
}

/// A body-sized picture standing on the floor point.
Image& standing(Image& image, float alpha = 0) {
    // The anchor is the middle of the bottom edge, so bodies and dirt of the same size line up
    // exactly when one replaces another.
    image.setAnchor(0.5f, 1);
    image.alpha = alpha;
    return image;
}

/// An arm drawn out from its shoulder, which is where the picture's `(ax, ay)` lies.
Image& shoulder(Image& image, float ax, float ay, Place at) {
    // The anchor is a fraction of the picture: 0.9 and 0.75 on the 40 by 34 arm put the pivot 36
    // from the left and 25.5 from the top. Turning the arm then swings it about the shoulder.
    image.setAnchor(ax, ay);
    image.setPosition(at.x, at.y);
    image.alpha = 0;
    return image;
}

// Takes a place in the drawing order instead of going on top, which lets the constructor put a
// group beneath parts that follow it.
Group& groupAt(Group& parent, int index) {
    return parent.addAt<Group>(index);
}

} // namespace

// The fields are made in the order they are drawn; everything up to the cheeks goes under the dirt that
// the base put in the body group.
PlayerToddlerView::PlayerToddlerView(engine::Runtime& runtime, PetArt& art)
    : PlayerStageView(runtime, art, {.amplitude = 0.015f}), fartGroup(groupAt(characterGroup, 1)),
      fartImage(art.image(fartGroup, "fart", 28, 45, 0, 20)),
      hungryArm(shoulder(art.image(characterGroup, "toddler_arm2", 23, 17), 0.5f, 1, kHungryShoulder)),
      leftArm2(shoulder(art.image(characterGroup, "toddler_arm3", 40, 34), 0.9f, 0.75f, kLeftShoulder)),
      rightArm2(shoulder(art.image(characterGroup, "toddler_arm4", 40, 26), 0.1f, 0.75f, kRightShoulder)),
      gameArm(shoulder(art.image(characterGroup, "toddler_arm5", 41, 50), 0.7f, 0.9f, kRightShoulder)),
      body3(standing(art.image(characterGroup, "toddler_eat", 125, 118))),
      body2(standing(art.image(characterGroup, "toddler_hungry", 125, 118))),
      body1(standing(art.image(characterGroup, "toddler_body", 125, 118), 1)),
      mouth5(hidden(art.image(characterGroup, "toddler_fart", 104, 44, kFartMouth.x, kFartMouth.y))),
      mouth4(hidden(art.image(characterGroup, "toddler_sleep", 107, 44, kMouth.x, kMouth.y))),
      mouth3(hidden(art.image(characterGroup, "toddler_sad", 91, 45, kMouth.x, kMouth.y))),
      mouth2(hidden(art.image(characterGroup, "toddler_unhappy", 65, 33, kMouth.x, kMouth.y))),
      mouth1(hidden(art.image(characterGroup, "toddler_happy", 105, 44, kMouth.x, kMouth.y))),
      cheecks(hidden(art.image(characterGroup, "toddler_cheeks", 127, 33, kCheeks.x, kCheeks.y))),
      dirtyImage1(standing(art.image(dirtyGroup, "toddler_dirty", 125, 118), 1)),
      dirtyImage2(standing(art.image(dirtyGroup, "toddler_hungry_dirty", 125, 118))),
      dirtyImage3(standing(art.image(dirtyGroup, "toddler_eat_dirty", 125, 118))),
      thermometerGroup(characterGroup.add<Group>()),
      thermometerImage(art.image(thermometerGroup, "thermometer", 19, 62)),
      eyesGroup(characterGroup.add<Group>()), eyeLeft(makeEye(-kEyeApart, -1)),
      eyeRight(makeEye(kEyeApart, 1)),
      eyeLeftSmile(hidden(art.image(eyesGroup, "eyesmile", 13, 8, -kEyeApart - 2, 0))),
      eyeRightSmile(hidden(art.image(eyesGroup, "eyesmile", 13, 8, kEyeApart + 2, 0))),
      eyeLeftSleep(hidden(art.image(eyesGroup, "eye_sleeping", 22, 9, -kSleepingEyeApart, 4))),
      eyeRightSleep(hidden(art.image(eyesGroup, "eye_sleeping", 22, 9, kSleepingEyeApart, 4))),
      leftArm(art.image(characterGroup, "toddler_arm1", 7, 15, kLeftArm.x, kLeftArm.y)),
      rightArm(art.image(characterGroup, "toddler_arm1", 7, 15, kRightArm.x, kRightArm.y)) {
    fartGroup.alpha = 0;
    // The dirt lies over whichever body shows, under the thermometer, the eyes and the arms.
    characterGroup.insert(dirtyGroup, characterGroup.indexOf(cheecks) + 1);
    // Both resting arms use the same picture, so the right one is mirrored.
    rightArm.xScale = -1;
    // The end that goes in the mouth is the group's origin, so the thermometer turns about it.
    thermometerImage.setAnchor(0.5f, 0);
    // Same place and tilt as the plain pose in showSadOrNormalFace, so the first normal face does
    // not make the thermometer travel.
    thermometerGroup.setPosition(kThermometerPlain.x, kThermometerPlain.y);
    thermometerGroup.rotation = -45;
    thermometerGroup.alpha = 0;
    eyesGroup.y = kEyesRest;
}

// side is -1 for the left eye and 1 for the right, and mirrors the shift of the ball. eyesGroup
// must exist already, which holds because it is declared before both eyes.
PlayerToddlerView::OpenEye PlayerToddlerView::makeEye(float eyeX, float side) {
    Group& group = eyesGroup.add<Group>();
    group.x = eyeX;
    const float ballX = side * kEyeBallShift;
    Image& bag = hidden(art().image(group, "eyebag", 30, 19, ballX, 11));
    Image& ball = art().image(group, "eye", 30, 36, ballX, 0);
    Group& pupilGroup = group.add<Group>();
    // The pupil and its shines sit in their own group, so the gaze moves them together. This x is
    // also where resetEyes brings the gaze back to.
    pupilGroup.x = ballX;
    Image& pupil = art().image(pupilGroup, "pupil", 9, 12);
    Image& shine1 = art().image(pupilGroup, "shine", 6, 6);
    Image& shine2 = hidden(art().image(pupilGroup, "shine2", 6, 6));
    Image& upper = hidden(art().image(group, "eyelid", 30, 36, ballX, 0));
    Image& lids = hidden(art().image(group, "eyelids", 30, 36, ballX, 0));
    // The lids are drawn for the left eye: side -1 gives scale 1, side 1 gives -1 and flips them.
    upper.xScale = lids.xScale = -side;
    // The order must follow the fields of OpenEye. Most are image references, so two swapped
    // entries would still compile.
    return {group, bag, ball, pupilGroup, pupil, shine1, shine2, upper, lids};
}

// The face vocabulary.

void PlayerToddlerView::setFaceAndBody(int mouth, int body) {
    // Mouth 0 matches no entry and leaves all five hidden.
    Image* mouths[] = {&mouth1, &mouth2, &mouth3, &mouth4, &mouth5};
    for (int i = 0; i < 5; ++i)
        mouths[i]->alpha = i + 1 == mouth ? 1 : 0;
    // Listed by number, not by drawing order. Each dirt picture shares its body's index, so the
    // dirt keeps the shape of the body shown.
    Image* bodies[] = {&body1, &body2, &body3};
    Image* dirt[] = {&dirtyImage1, &dirtyImage2, &dirtyImage3};
    for (int i = 0; i < 3; ++i)
        bodies[i]->alpha = dirt[i]->alpha = i + 1 == body ? 1 : 0;
}

// Everything is hidden first and one pair turned on after, so sets never mix, and none leaves the
// face without eyes.
void PlayerToddlerView::setEyes(Eyes set, bool settle) {
    for (Image* part : {&eyeLeftSmile, &eyeRightSmile, &eyeLeftSleep, &eyeRightSleep})
        part->alpha = 0;
    eyeLeft.group.alpha = eyeRight.group.alpha = 0;
    switch (set) {
    case Eyes::normal: eyeLeft.group.alpha = eyeRight.group.alpha = 1; break;
    case Eyes::smile: eyeLeftSmile.alpha = eyeRightSmile.alpha = 1; break;
    case Eyes::sleep: eyeLeftSleep.alpha = eyeRightSleep.alpha = 1; break;
    case Eyes::none: break;
    }
    // Starts no tween when the eyes already stand at their rest height.
    if (settle && eyesGroup.y != kEyesRest)
        petTween(eyesGroup, {.y = kEyesRest}, 300ms, Ease::OutExpo);
}

// Clears the shines, bags and lids but not which eye set shows. Without animate the pupils keep
// their gaze; with it they glide back to the centre of the ball.
void PlayerToddlerView::resetEyes(bool animate) {
    for (OpenEye* eye : {&eyeLeft, &eyeRight}) {
        eye->group.yScale = 1;
        eye->pupilGroup.setScale(1);
        eye->pupilShine1.alpha = 1;
        eye->pupilShine2.alpha = 0;
        eye->eyeBag.alpha = eye->upperLid.alpha = eye->eyeLids.alpha = 0;
        if (animate)
            petTween(eye->pupilGroup, {.x = eye->eyeBall.x, .y = 0}, 200ms, Ease::OutExpo);
    }
}

void PlayerToddlerView::putThermometer(float tilt, float thermoX, float thermoY) {
    petTween(thermometerGroup, {.x = thermoX, .y = thermoY, .rotation = tilt}, 200ms, Ease::OutExpo);
}

// The faces of the moods.

void PlayerToddlerView::updateFace() {
    PlayerController& p = pet();
    // Comes before any flag is read, so the choices below follow the state it leaves.
    p.checkStats();
    // Stands before the early return, so the thermometer is updated even while the pet sleeps or
    // eats.
    showSickOrHealthyFace();
    // These activities keep the face they have set themselves.
    if (p.isSleeping || p.isPatting || p.isAnimating || p.isEating || p.isCleaning)
        return;
    if (p.isDisregarded)
        return showDisregardedFace();
    // The normal face goes first because it sets the mouth, the body and the open eyes; the super
    // happy one then replaces only the eyes.
    if (p.isSuperHappy) {
        showSadOrNormalFace();
        return showSuperHappyFace();
    }
    // Must come first: it clears the lids and bags that the next two calls may turn on.
    resetEyes();
    showSadOrNormalFace();
    showIfTiredOrNotFace();
}

void PlayerToddlerView::showDisregardedFace() {
    setFaceAndBody(3, 1);
    // The other mouths droop, so that the next face lifts its own back into place.
    mouth1.setPosition(kMouth.x, kMouth.y + 9);
    mouth2.setPosition(kMouth.x, kMouth.y + 7);
    mouth1.rotation = mouth2.rotation = 6;
    // Glides in from wherever it was left, usually the raised, tilted place that
    // showSadOrNormalFace gives it.
    petTween(mouth3, {.x = kMouth.x, .y = kMouth.y, .rotation = 0}, 200ms, Ease::OutExpo);
    setEyes(Eyes::normal, true);
    // Has to precede the loop, since it would undo the larger pupils and the second shine.
    resetEyes();
    for (OpenEye* eye : {&eyeLeft, &eyeRight}) {
        // Makes the 9 by 12 pupil look 13.5 by 18.
        eye->pupilGroup.setScale(1.5f);
        eye->pupilShine1.alpha = 0;
        eye->pupilShine2.alpha = 1;
    }
    putThermometer(-30, kThermometerDisregarded.x, kThermometerDisregarded.y);
}

void PlayerToddlerView::showSadOrNormalFace() {
    const bool sad = pet().isSad || pet().isLonely;
    setFaceAndBody(sad ? 2 : 1, 1);
    // The wail waits above its place, so that the disregarded face lowers it in.
    mouth3.setPosition(kMouth.x, kMouth.y - 6);
    mouth3.rotation = -13;
    // The mouth not in use is hidden, so it can snap to its place unseen. The one shown glides,
    // for example up 9 and back from a turn of 6 after the disregarded face.
    Image& own = sad ? mouth2 : mouth1;
    Image& other = sad ? mouth1 : mouth2;
    other.setPosition(kMouth.x, kMouth.y);
    other.rotation = 0;
    petTween(own, {.x = kMouth.x, .y = kMouth.y, .rotation = 0}, 200ms, Ease::OutExpo);
    setEyes(Eyes::normal, true);
    eyeLeft.upperLid.alpha = eyeRight.upperLid.alpha = sad ? 1 : 0;
    if (sad)
        putThermometer(-35, kThermometerSad.x, kThermometerSad.y);
    else
        putThermometer(-45, kThermometerPlain.x, kThermometerPlain.y);
}

void PlayerToddlerView::showIfTiredOrNotFace() {
    // Written for both outcomes, so a rested pet loses its bags and heavy lids here too.
    const float shown = pet().isTired ? 1 : 0;
    for (OpenEye* eye : {&eyeLeft, &eyeRight})
        eye->eyeBag.alpha = eye->eyeLids.alpha = shown;
}

// Changes the eyes only, so the mouth and body stay as the caller set them. The heavy lids are
// cleared although their group is hidden, so they are gone when the open eyes return.
void PlayerToddlerView::showSuperHappyFace(bool) {
    setEyes(Eyes::smile);
    eyeLeft.eyeLids.alpha = eyeRight.eyeLids.alpha = 0;
}

void PlayerToddlerView::showSickOrHealthyFace() {
    showThermometer(thermometerGroup, pet().isSick);
}

// Blinking, the gaze and the idle draw.

bool PlayerToddlerView::freeForBlink() const {
    const PlayerController& p = pet();
    return !(p.isAnimating || p.isSleeping || p.isPatting || p.isEating || p.isSuperHappy);
}

void PlayerToddlerView::moveEyesToRandomDirection() {
    const PlayerController& p = pet();
    float gazeY = 0;
    // y grows downwards, so a sad or lonely pet looks level or down, never up. A tired one keeps
    // its gaze level.
    if (!p.isTired)
        gazeY = float(p.isSad || p.isLonely ? randomInt(0, 6) : randomInt(-7, 6));
    // The right pupil takes the same draw plus 7, so both look the same way: left -8 pairs with
    // right -1, and left 2 with right 9.
    const float left = float(randomInt(-8, 2));
    petTween(eyeLeft.pupilGroup, {.x = left, .y = gazeY}, 200ms, Ease::OutExpo);
    petTween(eyeRight.pupilGroup, {.x = left + 7, .y = gazeY}, 200ms, Ease::OutExpo);
}

void PlayerToddlerView::onFrame(double angle) {
    const PlayerController& p = pet();
    // The sine keeps the shine within 0.3 of its centre: at an angle of pi/20 it reaches the full
    // 0.3.
    if (p.isSad || p.isLonely || p.isDisregarded)
        eyeLeft.pupilShine2.x = eyeRight.pupilShine2.x = float(0.3 * std::sin(10 * angle));
}

void PlayerToddlerView::chooseIdleAction() {
    PlayerController& p = pet();
    const int r = randomInt(1, 4);
    // With no need pressing, 1 gives hearts if super happy and otherwise nothing, 2 a plain jump,
    // 3 a flip and 4 the fart.
    if (!(p.isHungry || p.isSad || p.isLonely || p.isTired || p.isSick)) {
        if (r == 1 && p.isSuperHappy)
            p.createFloatingHearts();
        else if (r == 2 || r == 3)
            showJumpAnimation(r == 3);
        else if (r == 4)
            showAnimationFart();
        return;
    }
    // With a need pressing, the same draw is read differently: 1 is the fart, and 2 to 4 make a
    // hungry pet beg. A pet that is sad, lonely, tired or sick but not hungry then does nothing.
    if (r == 1)
        showAnimationFart();
    else if (p.isHungry)
        askForFood();
}

} // namespace game
