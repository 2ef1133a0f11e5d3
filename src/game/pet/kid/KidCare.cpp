// The kid's care: the mouth that opens for food, chewing with full cheeks and crumbs, refusing, begging,
// purring under the hand, and falling asleep on its side with the plush and rising Zs.
#include "engine/Runtime.h"
#include "game/pet/PlayerController.h"
#include "game/pet/kid/PlayerKidView.h"

namespace game {

using engine::Ease;
using namespace kid;

namespace {
// Also serves as a marker: startPatting compares the eyes' height with it to tell whether they are
// already up, so tweens that raise the eyes there must end on exactly this value.
constexpr float kBeggingEyesY = -109;
} // namespace

// The mouth.

void PlayerKidView::openMouthToEat() {
    // The body squashes for 200 ms, the mouth opens at the bottom of the squash, and the body
    // springs back over the next 700 ms. Breathing stays off until that spring has ended.
    // isAnimating is left on when the mouth is open.
    PlayerController& kid = pet();
    kid.isBreathing = false;
    kid.isAnimating = true;
    stopBegging();
    arm1.rotation = -90;
    arm2.rotation = 100;
    // The delay of 200 ms matches the squash, so the arms start to swing as the mouth opens.
    move(arm1, {.rotation = 10}, 700, Ease::OutElastic, 200);
    move(arm2, {.rotation = 0}, 700, Ease::OutElastic, 200);
    faceBeforeOpenMouth = actualFace;
    // Drops an earlier squash, so that its step cannot open the mouth at the wrong time.
    openMouthToEatTweener.cancel();
    eyesTweener.cancel();
    openMouthToEatTweener =
        move(characterGroup, {.xScale = 1.1f, .yScale = 0.8f}, 200, Ease::InQuint).then([this] {
            playOpenMouthSound();
            openMouth();
        });
    // This tween is not kept in openMouthToEatTweener. When eat() cancels the squash early, the
    // body still gets back to scale 1 and breathing still restarts.
    move(characterGroup, {.scale = 1}, 700, Ease::OutElastic, 200).then([this] { startBreathing(); });
}

void PlayerKidView::openMouth() {
    // closeMouth may still be sliding the eyes to their resting height, which would pull them out
    // of the open-mouth pose.
    eyesTweener.cancel();
    // Has to be read before the next line puts on the open-mouth face. closeMouth goes back to the
    // face kept here.
    faceBeforeOpenMouth = actualFace;
    setFaceAndBody(6, 3);
    smileyEyes(true, false);
    eyesGroup.setPosition(1, -121);
    eyesGroup.rotation = -12;
    // The two separate arms replace both the resting arm and the begging paw; closeMouth swaps
    // them back.
    arm.alpha = 0;
    hungryArm.alpha = 0;
    arm1.alpha = 1;
    arm1.setPosition(kArm1.x, kArm1.y);
    arm1.rotation = 10;
    arm2.alpha = 1;
    arm2.setPosition(kArm2.x, kArm2.y);
    wingGroup.setPosition(-56, -68);
    glassGroup.setPosition(-38, -110);
    glassGroup.rotation = -14;
    glassGroup.yScale = 0.9f;
    earGroup.setPosition(-40, -124);
    earGroup.rotation = -15;
    antennaGroup.setPosition(-54, -128);
    play({
        {wingGroup, {.rotation = -20}, 1000, Ease::OutElastic},
        {antennaGroup, {.rotation = -25}, 800, Ease::OutElastic},
    });
}

void PlayerKidView::closeMouth(bool) {
    pet().isBreathing = false;
    // The open mouth was laughing: closing it leaves the plain face. A kid that never opened its mouth
    // closes it on the plain face too.
    int face = faceBeforeOpenMouth.value_or(2);
    if (face == 4)
        face = 2;
    // Stored again after the correction, so closing twice in a row gives the same face: no face
    // kept becomes 2, a 4 becomes 2, and a 3 stays 3.
    faceBeforeOpenMouth = face;
    setFaceAndBody(face, 1);

    // Starts a little stretched and settles with a bounce. Breathing waits for the end of it.
    characterGroup.yScale = 1.1f;
    move(characterGroup, {.scale = 1}, 300, Ease::OutBack).then([this] { startBreathing(); });
    arm.alpha = 1;
    arm.rotation = 45;
    move(arm, {.rotation = 0}, 800, Ease::OutElastic);
    hungryArm.alpha = 1;
    arm1.alpha = 0;
    arm2.alpha = 0;
    armGame.alpha = 0;

    // Puts back each part that openMouth moved. The places jump at once, while wings and antenna
    // swing back to 0. A part newly moved in openMouth needs its way back here.
    wingGroup.setPosition(kWingSlot.x, kWingSlot.y);
    earGroup.setPosition(kEarSlot.x, kEarSlot.y);
    earGroup.rotation = 0;
    antennaGroup.setPosition(kAntennaSlot.x, kAntennaSlot.y);
    glassGroup.setPosition(kGlassSlot.x, kGlassSlot.y);
    glassGroup.rotation = 0;
    glassGroup.yScale = 1;
    play({
        {wingGroup, {.rotation = 0}, 1000, Ease::OutElastic},
        {antennaGroup, {.rotation = 0}, 800, Ease::OutElastic},
    });

    eyesGroup.setPosition(kEyesRest.x, -105);
    eyesGroup.rotation = 0;
    // Kept in a handle so that an opening mouth can stop the slide.
    eyesTweener = move(eyesGroup, {.y = kEyesRest.y}, 300, Ease::OutExpo);
}

// Eating.

void PlayerKidView::eat() {
    // Without this, food given during the squash would close the mouth first and then have the
    // pending step open it again.
    openMouthToEatTweener.cancel();
    stopBegging();
    // stopBegging can halt the paw in mid-wave, so it is set by hand to the angle that stopAsking
    // would have brought it to.
    hungryArm.rotation = 270;
    smileyEyes(true, false);
    closeMouth();
    chewingTimer = later(200, [this] { chewing(); });
}

// Runs on a grid of 8 steps of 200 ms, so the meal lasts 1600 ms. Cheeks and thermometer queue
// their steps up front by delay, and the last thermometer step reports the end.
void PlayerKidView::chewing() {
    playSound("zibu_chewing");
    createEatingCrumbs();
    faces[0]->alpha = 0;
    faces[1]->alpha = 1;

    constexpr int kSteps = 8;
    constexpr int kStepMs = 200;
    for (engine::Image* cheek : {&cheek1, &cheek2}) {
        // Only the sign of the present scale is kept, so a mirrored cheek stays mirrored and its
        // size does not drift from one meal to the next.
        const float mirror = cheek->xScale < 0 ? -1.f : 1.f;
        cheek->alpha = 1;
        cheek->xScale = 0.8f * mirror;
        cheek->yScale = 1.1f;
        for (int step = 1; step <= kSteps; ++step) {
            // Odd steps puff the cheek to 1.1 wide and 0.9 high, even ones draw it in to 0.9 by
            // 1.1. Step 3, for example, puffs from 400 to 600 ms.
            const bool puffed = step % 2 == 1;
            engine::TweenTo to{.xScale = (puffed ? 1.1f : 0.9f) * mirror, .yScale = puffed ? 0.9f : 1.1f};
            // The last step, from 1400 to 1600 ms, also fades the cheek, so no separate hideCheeks
            // is needed.
            if (step == kSteps)
                to.alpha = 0;
            move(*cheek, to, kStepMs, step == kSteps ? Ease::OutExpo : Ease::Linear, (step - 1) * kStepMs);
        }
    }
    // The thermometer jiggles with the jaw; its last step ends the meal, shown or not.
    for (int step = 1; step <= kSteps; ++step) {
        auto jiggle = move(thermometer, {.x = step % 2 == 1 ? 49.f : 48.f}, kStepMs, Ease::Linear,
                           (step - 1) * kStepMs);
        // Attached to one step of one part, so endedEat is called once per meal, at the moment the
        // cheeks have faded out.
        if (step == kSteps)
            jiggle.then([this] { pet().endedEat(); });
    }
}

void PlayerKidView::createEatingCrumbs() {
    // Crumbs of the last meal that have not started to fall are called off before new timers take
    // their place.
    for (auto& timer : createCrumbsTimer)
        timer.cancel();
    createCrumbsTimer.clear();
    constexpr int kCrumbs = 7;
    for (int i = 0; i < kCrumbs; ++i) {
        auto& crumb = art().image(characterGroup, "crumb", 8, 8, float(randomInt(-10, 45)), -69);
        crumb.setScale(float(randomInt(50, 100)) / 100);
        crumb.rotation = float(randomInt(0, 360));
        // Each crumb waits unseen for its own start, 0 to 1000 ms in steps of 200. With a fall of
        // 400 ms the last one is gone by 1400 ms, before the chewing ends.
        crumb.isVisible = false;
        // Crumbs start at -69 and y grows downward, so they drop between 15 and 44.
        const float floor = float(randomInt(-54, -25));
        engine::Handle<engine::Image> handle(crumb);
        createCrumbsTimer.push_back(later(randomInt(0, 5) * 200, [handle, floor] {
            handle->isVisible = true;
            // The fall is not the pet's tween: it finishes even when the pet is released, and only removes
            // the crumb.
            handle->tween({.y = floor, .alpha = 0}, std::chrono::milliseconds(400)).then([handle] {
                if (handle)
                    handle->removeSelf();
            });
        }));
    }
}

void PlayerKidView::showCheeks() {
    cheek1.alpha = 1;
    cheek2.alpha = 1;
}

void PlayerKidView::hideCheeks() {
    cheek1.alpha = 0;
    cheek2.alpha = 0;
}

// Refusing.

void PlayerKidView::showNotHungryAnimation() {
    PlayerController& kid = pet();
    // A refusal does not cut into another animation, and a second one is ignored while the first
    // still holds the flag. releaseFood clears it after a second.
    if (kid.isAnimating)
        return;
    kid.isAnimating = true;
    setFaceAndBody(3, 1);
    showSleepingEyes(true);
    // The arm pushes the food away.
    arm.xScale = -1;
    // Goes with the flip in the line above: the mirrored arm needs a slightly different x to stay
    // on the shoulder. releaseFood undoes both together.
    arm.x = -32.5f;
    move(arm, {.rotation = -80}, 300, Ease::OutExpo);
    releaseFoodTimer = later(1000, [this] { releaseFood(); });
}

void PlayerKidView::releaseFood() {
    // A squash still under way must not open the mouth of a kid that has just refused.
    openMouthToEatTweener.cancel();
    showSleepingEyes(false);
    arm.x = -35;
    arm.xScale = 1;
    arm.rotation = -45;
    move(arm, {.rotation = 0}, 700, Ease::OutElastic);
    PlayerController& kid = pet();
    // The flag is cleared before updateFace, so the new face is picked with the refusal already
    // over.
    kid.isAnimating = false;
    kid.resetActionCounter();
    updateFace();
}

// Not a plain toggle: falling asleep hides the smiling eyes, but opening the eyes does not bring
// them back. That is left to the face that is put on next.
void PlayerKidView::showSleepingEyes(bool sleeping) {
    eyeLeft.group.alpha = sleeping ? 0 : 1;
    eyeRight.group.alpha = sleeping ? 0 : 1;
    if (sleeping) {
        eyeLeftSmile.alpha = 0;
        eyeRightSmile.alpha = 0;
    }
    eyeLeftSleep.alpha = sleeping ? 1 : 0;
    eyeRightSleep.alpha = sleeping ? 1 : 0;
}

// Begging.

void PlayerKidView::askForFood() {
    PlayerController& kid = pet();
    // A timer left from earlier begging would otherwise end this one too soon.
    askingFoodTimer.cancel();
    playOpenMouthSound();
    kid.isAnimating = true;
    setFaceAndBody(5, 2);
    hungryArm.alpha = 1;
    hungryArm.rotation = 180;

    eyesGroup.y = -106;
    // A disregarded kid begs with its eyes slightly narrowed and its gaze left as it was; any
    // other looks straight ahead with centred pupils.
    if (kid.isDisregarded) {
        move(eyesGroup, {.y = kBeggingEyesY, .yScale = 0.9f}, 300, Ease::OutExpo);
    } else {
        move(eyesGroup, {.y = kBeggingEyesY}, 300, Ease::OutExpo);
        move(eyeLeft.pupilGroup, {.x = 0, .y = 0}, 200, Ease::OutExpo);
        move(eyeRight.pupilGroup, {.x = 0, .y = 0}, 200, Ease::OutExpo);
    }
    // The array counts from 0, so this is face 5, put on above.
    move(*faces[4], {.y = -92, .yScale = 1}, 300, Ease::OutBack);
    move(glassGroup, {.y = -108, .rotation = -2}, 300, Ease::OutExpo);

    // The paw waves for food.
    askForFoodTweener[0] = move(hungryArm, {.rotation = 70}, 500, Ease::OutBack);
    // The paw rises until 500 ms, then the waves start at 500, 700, 900 and 1100 and the last ends
    // at 1300, just when the timer below calls stopAsking. Changing the number or length of the
    // waves means changing that timer, and the handle array must hold the rise plus each wave.
    const int waves[] = {30, 70, 30, 70};
    for (int i = 0; i < 4; ++i)
        askForFoodTweener[i + 1] =
            move(hungryArm, {.rotation = float(waves[i])}, 200, Ease::InOutQuad, 500 + 200 * i);
    askingFoodTimer = later(1300, [this] { stopAsking(); });
}

void PlayerKidView::stopAsking() {
    // Cleared first so that updateFace sees a kid that is free again.
    pet().isAnimating = false;
    updateFace();
    play({
        {glassGroup, {.y = kGlassSlot.y, .rotation = 0}, 300, Ease::OutExpo},
        {hungryArm, {.rotation = 270}, 500, Ease::OutBack},
    });
}

// Only stops the motion: it neither clears isAnimating nor puts the paw and glasses back. Both
// callers take over from there, openMouthToEat by setting the flag itself and eat by setting the
// paw's angle.
void PlayerKidView::stopBegging() {
    for (auto& tween : askForFoodTweener)
        tween.cancel();
    askingFoodTimer.cancel();
}

// Patting.

void PlayerKidView::startPatting() {
    setFaceAndBody(5, 2);
    resetEyes();
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->pupilGroup.y = -1;
        eye->contentUp->alpha = 1;
        eye->contentDown->alpha = 1;
    }
    smileyEyes(false, false);
    for (int i = 0; i < 3; ++i)
        pattTweener[i].cancel();

    // A patting already under way has the eyes up: no second bounce.
    if (eyesGroup.y != kBeggingEyesY) {
        // Starts 3 below the final height, so the eyes visibly rise under the hand.
        eyesGroup.y = -106;
        faces[4]->y = -93;
        faces[4]->yScale = 0.95f;
        pattTweener[0] = move(*faces[4], {.y = -92, .yScale = 1}, 300, Ease::OutBack);
        pattTweener[1] = move(eyesGroup, {.y = kBeggingEyesY}, 300, Ease::OutExpo);
    }
    glassGroup.setPosition(kGlassSlot.x, kGlassSlot.y);
    glassGroup.setScale(1);
    // Each index belongs to one part: 2 arm, 3 glasses, 4 wings, 5 ears, 6 antenna. endPatting
    // stores the way back under the same numbers, so a later cancel reaches whichever of the two
    // is running.
    pattTweener[2] = move(arm, {.y = -50}, 300, Ease::OutExpo);
    pattTweener[3] = move(glassGroup, {.y = -108, .rotation = -2}, 300, Ease::OutExpo);
    pattTweener[4] = move(wingGroup, {.rotation = -10}, 300, Ease::OutBack);
    pattTweener[5] = move(earGroup, {.y = -118}, 300, Ease::OutExpo);
    pattTweener[6] = move(antennaGroup, {.rotation = -10}, 300, Ease::OutBack);
    playSound("zibu_purr");
}

void PlayerKidView::endPatting() {
    if (pet().isSleeping) {
        // The light went off under the hand: the kid already lies asleep and stays so.
        for (auto& tween : pattTweener)
            tween.cancel();
        // No new face and no return tweens here, as those would move arm, glasses and ears from
        // their lying places to the standing ones. The counter and the purring still have to be
        // ended.
        pet().resetActionCounter();
        stopSound("zibu_purr");
        return;
    }
    resetEyes();
    updateFace();
    pet().resetActionCounter();
    // The lifts are stopped before the returns begin, or two tweens would pull the same part in
    // opposite directions.
    for (auto& tween : pattTweener)
        tween.cancel();
    pattTweener[2] = move(arm, {.y = kArm.y}, 300, Ease::OutExpo);
    pattTweener[3] = move(glassGroup, {.y = kGlassSlot.y, .rotation = 0}, 300, Ease::OutExpo);
    pattTweener[5] = move(earGroup, {.y = kEarSlot.y}, 300, Ease::OutExpo);
    pattTweener[4] = move(wingGroup, {.rotation = 0}, 300, Ease::OutBack);
    pattTweener[6] = move(antennaGroup, {.rotation = 0}, 300, Ease::OutBack);
    stopSound("zibu_purr");
}

// Sleeping.

void PlayerKidView::Sleep(bool instant) {
    PlayerController& kid = pet();
    kid.isBreathing = false;
    // Set before any tween starts, because endPatting and createZZZ read it to decide what they
    // may do.
    kid.isSleeping = true;
    breathVel = kAsleepBreath;
    setFaceAndBody(1, 1);
    // A second call, or one during an earlier fall, starts over instead of running two falls side
    // by side.
    cancelSleepTransitions();
    // A hand that still pats must not pull the parts back while the kid lies down.
    for (auto& tween : pattTweener)
        tween.cancel();
    showSleepingEyes(true);
    eyeLeftSleep.x = -23;
    eyeRightSleep.x = 25;
    // Skips the deep breath and its sound and goes straight to the lying pose.
    if (instant) {
        FallAsleep(true);
        return;
    }
    playSound("zibu_breath");
    // A deep breath in before lying down.
    sleepTweener[0] = move(thermometer, {.x = 49, .y = -73, .rotation = -40}, 700, Ease::OutQuint);
    sleepTweener[1] = move(eyesGroup, {.y = -107}, 600, Ease::OutQuint);
    // This tween alone leads on to FallAsleep. Cancelling the sleep tweens during the breath, as
    // WakeUp does, therefore keeps the kid from lying down afterwards.
    sleepTweener[2] =
        move(characterGroup, {.xScale = 0.95f, .yScale = 1.1f}, 700, Ease::OutQuint).then([this] {
            FallAsleep(false);
        });
}

// Jumps to the lying pose at once, with the body squashed to 1.3 by 0.5, and lets the parts spring
// to rest from there. WakeUp has to undo each change made here.
void PlayerKidView::FallAsleep(bool instant) {
    setFaceAndBody(7, 4);
    shadowGroup.yScale = 2;
    characterGroup.xScale = 1.3f;
    characterGroup.yScale = 0.5f;
    // Arm tweens from patting, begging or a closing mouth are not among the sleep handles, so they
    // are stopped by target; otherwise they could turn the arm out of its lying angle.
    runtime().tweens().cancelTarget(arm);
    bellyGroup.isVisible = false;
    stickerGroup.isVisible = false;

    // The lying pose, drawn upright and turned on its side.
    eyesGroup.setPosition(15, -35);
    eyesGroup.rotation = 87;
    eyeLeftSleep.x = -20;
    eyeRightSleep.x = 21;
    arm.setPosition(-35, -14);
    arm.rotation = 75;
    footLeft.isVisible = false;
    footRight.setPosition(-65, -16);
    footRight.rotation = 60;
    thermometer.setPosition(-7, -72);
    thermometer.rotation = 60;
    thermometer.xScale = -1;
    wingGroup.setPosition(0, -90);
    wingGroup.rotation = 50;
    taleGroup.setPosition(-44, -96);
    earGroup.setPosition(44, -68);
    earGroup.xScale = 0.9f;
    earGroup.rotation = 70;
    antennaGroup.setPosition(48, -82);
    glassGroup.setPosition(14, -76);
    glassGroup.rotation = 90;
    glassGroup.xScale = 0.9f;
    plushGroup.isVisible = true;
    plushGroup.xScale = 0.5f;
    plushGroup.yScale = 1.3f;
    plushGroup.rotation = -30;

    // The thermometer and eyes may still have tweens from the breath. They must stop before the
    // handles are reused, or they would drag those parts back towards the standing pose.
    cancelSleepTransitions();
    // The instant way still uses tweens, only of 1 ms, so that the same final steps start the
    // breathing and the Zs.
    const int settle = instant ? 1 : 700;
    const int flop = instant ? 301 : 1000;
    if (!instant)
        playSound("zibu_fall");
    sleepTweener[0] = move(plushGroup, {.rotation = 0, .scale = 1}, settle, Ease::OutElastic);
    sleepTweener[1] =
        move(thermometer, {.rotation = 120}, settle, Ease::OutElastic).then([this] { startBreathing(); });
    // The Zs begin once the body has settled.
    sleepTweener[2] = move(characterGroup, {.scale = 1}, settle, Ease::OutElastic).then([this, instant] {
        if (!instant)
            playSound("zibu_snoring");
        createZZZ();
    });
    sleepTweener[3] = move(wingGroup, {.rotation = 90}, flop, Ease::OutElastic);
    sleepTweener[4] = move(earGroup, {.rotation = 90}, flop, Ease::OutElastic);
    sleepTweener[5] = move(antennaGroup, {.rotation = 90}, flop, Ease::OutElastic);
    sleepTweener[6] = move(taleGroup, {.rotation = 80}, flop, Ease::OutElastic);
}

void PlayerKidView::cancelSleepTransitions() {
    for (auto& tween : sleepTweener)
        tween.cancel();
}

void PlayerKidView::createZZZ() {
    // Makes sure a single chain of timers runs, even when this is called while a next letter is
    // already due.
    createZZZTimer.cancel();
    // Added to the view itself and not to characterGroup, so the letters do not stretch with the
    // sleeping body.
    auto& z = art().image(*this, "z", 16, 16, 60, -100);
    z.setScale(float(randomInt(50, 100)) / 100);
    move(z, {.x = 79, .y = -123, .rotation = 15}, 1000);
    engine::Handle<engine::Image> letter(z);
    // Waits for the first rise to end. A letter lives 2000 ms and a new one comes each 800, so up
    // to three are in the air: at 1700 ms, those born at 0, 800 and 1600.
    move(z, {.x = 102, .y = -135, .rotation = -30, .alpha = 0}, 1000, Ease::Linear, 1000).then([letter] {
        if (letter)
            letter->removeSelf();
    });
    // The chain ends by itself once the kid is awake; letters already up finish their drift and
    // remove themselves.
    if (pet().isSleeping)
        createZZZTimer = later(800, [this] { createZZZ(); });
}

void PlayerKidView::WakeUp(bool instant) {
    PlayerController& kid = pet();
    createZZZTimer.cancel();
    kid.isSleeping = false;
    kid.isBreathing = false;
    breathVel = kAwakeBreath;
    // Also calls off a fall that is still in its deep breath, which would otherwise lay the kid
    // down after it woke.
    cancelSleepTransitions();
    kid.resetActionCounter();

    // From here on the changes of FallAsleep are taken back, whether or not the kid had got that
    // far.
    shadowGroup.yScale = 1;
    plushGroup.isVisible = false;
    bellyGroup.isVisible = true;
    stickerGroup.isVisible = true;
    showSleepingEyes(false);

    // Standing up with a stretch: the kid starts tilted, with its clothes swung back.
    footLeft.isVisible = true;
    // The feet start away from their resting heights, and the tweens below bring them there.
    footLeft.y = -16;
    footLeft.rotation = 0;
    footRight.setPosition(22, -30);
    footRight.rotation = 0;
    arm.setPosition(-36, -54);
    eyesGroup.setPosition(kEyesRest.x, kEyesRest.y);
    eyesGroup.rotation = 0;
    thermometer.setPosition(49, -74);
    thermometer.xScale = 1;
    thermometer.rotation = -35;
    characterGroup.rotation = 20;
    for (auto [group, slot] :
         {std::pair{&wingGroup, kWingSlot}, std::pair{&taleGroup, kTaleSlot}, std::pair{&earGroup, kEarSlot},
          std::pair{&glassGroup, kGlassSlot}, std::pair{&antennaGroup, kAntennaSlot}}) {
        group->setPosition(slot.x, slot.y);
        // The glasses go straight to 0 and so have no tween below. The other four start at -45 and
        // swing to 0 there; a group added to this list needs such a tween too, or it stays tilted.
        group->rotation = group == &glassGroup ? 0 : -45;
        // Undoes the 0.9 that ears and glasses were narrowed to for lying down.
        group->xScale = 1;
    }

    // Runs after isSleeping is cleared and the open eyes are back, so the waking face has the last
    // word on the eyes.
    updateFace();
    // Replaces a face kept from before the sleep, so a closeMouth without an opening returns to
    // the waking face.
    faceBeforeOpenMouth = actualFace;

    const int stand = instant ? 1 : 700;
    const int swing = instant ? 1 : 1000;
    if (!instant)
        playSound("zibu_wakeup");
    play({
        {footLeft, {.y = kFootLeft.y}, stand, Ease::OutElastic},
        {footRight, {.y = kFootRight.y}, stand, Ease::OutElastic},
        {characterGroup, {.rotation = 0}, stand, Ease::OutElastic},
        {arm, {.rotation = 0}, swing, Ease::OutElastic},
        {wingGroup, {.rotation = 0}, swing, Ease::OutElastic},
        {earGroup, {.rotation = 0}, swing, Ease::OutElastic},
        {taleGroup, {.rotation = 0}, swing, Ease::OutElastic},
        {antennaGroup, {.rotation = 0}, swing, Ease::OutElastic},
    });
    // Does not wait for the stretch, which turns the body but leaves its scale alone. breathVel
    // already holds the waking value by now.
    startBreathing();
}

} // namespace game
