// The kid's remaining poses: the scream, the minigame mode and its victory cheer, and the closet faces.
#include "game/pet/PlayerController.h"
#include "game/pet/kid/PlayerKidView.h"
#include "game/services/SoundManager.h"

namespace game {

using engine::Ease;
using namespace kid;

namespace {
constexpr float kProudEyesY = -109;
constexpr float kProudGlassesY = -108;
} // namespace

// The scream: a squash, the mouth wide open with the tongue out and a quiver, then the mouth closes.

void PlayerKidView::showScreamAnimation() {
    PlayerController& kid = pet();
    kid.isAnimating = true;
    kid.isBreathing = false;
    tongue.isVisible = true;
    move(characterGroup, {.xScale = 1.2f, .yScale = 0.5f}, 200, Ease::InQuint).then([this] {
        startScream();
    });
    screamTimer = later(1300, [this] { stopScream(); });
}

void PlayerKidView::startScream() {
    playSound("zibu_scream");
    openMouth();
    pet().isScreaming = true;
    arm1.rotation = 10;
    characterGroup.xScale = 1;
    tongue.xScale = -0.2f;
    tongue.alpha = 1;
    move(tongue, {.xScale = 1}, 700, Ease::OutElastic);
}

void PlayerKidView::stopScream() {
    PlayerController& kid = pet();
    tongue.alpha = 0;
    kid.isAnimating = false;
    kid.isScreaming = false;
    closeMouth();
    updateFace();
}

// Minigames.

void PlayerKidView::prepareViewForMiniGame() {
    updateFace();
    PlayerStageView::prepareViewForMiniGame();
    // A plain kid runs and jumps better: nothing that could catch on the scenery.
    thermometer.isVisible = false;
    wingGroup.isVisible = false;
    taleGroup.isVisible = false;
}

void PlayerKidView::showGameOverAnimation() {
    PlayerController& kid = pet();
    kid.isAnimating = true;
    kid.isBreathing = false;
    wingGroup.isVisible = true;
    taleGroup.isVisible = true;
    // These two body tweens are the cheer's own and carry no tag; they die with the body.
    characterGroup
        .tween({.xScale = 1.1f, .yScale = 0.8f}, std::chrono::milliseconds(200),
               {.ease = Ease::InQuint, .delay = std::chrono::milliseconds(500)})
        .then([this] { cheer(); });
}

void PlayerKidView::cheer() {
    openMouth();
    art().sounds().playSound("zibu_happyjump", "minigames");
    arm2.alpha = 0;
    armGame.alpha = 1;
    armGame.rotation = 50;
    arm1.rotation = -45;
    characterGroup.tween({.scale = 1}, std::chrono::milliseconds(700), Ease::OutElastic).then([this] {
        radiusVel = 1;
        pet().isBreathing = true;
    });
    play({
        {arm1, {.rotation = 10}, 700, Ease::OutElastic},
        {armGame, {.rotation = 45, .scale = 1.7f}, 1000, Ease::OutElastic},
    });
}

// The closet.

void PlayerKidView::startShopping() {
    pet().isShopping = true;
    setFaceAndBody(1, 1);
    smileyEyes(true, true);
    shadowGroup.isVisible = false;
    eyeLeftSmile.setPosition(-19, 2);
    eyeRightSmile.setPosition(31, 0);
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->pupilGroup.setPosition(0, 0);
        eye->upperLid->alpha = 0;
        eye->bag.alpha = 0;
        eye->heavyLids->alpha = 0;
    }
    move(glassGroup, {.y = kGlassSlot.y, .rotation = 0}, 200, Ease::OutExpo);
}

void PlayerKidView::endShopping() {
    PlayerController& kid = pet();
    kid.isAnimating = false;
    kid.isShopping = false;
    updateFace();
    shadowGroup.isVisible = true;
}

void PlayerKidView::setIWantThisFace() {
    pet().createFloatingHearts();
    resetEyes();
    pet().isBreathing = false;
    setFaceAndBody(9, 2);
    smileyEyes(false, false);
    characterGroup.xScale = 1.1f;
    characterGroup.yScale = 0.95f;
    move(characterGroup, {.scale = 1}, 700, Ease::OutElastic).then([this] { startBreathing(); });
    eyesGroup.y = -106;
    move(eyesGroup, {.y = kProudEyesY}, 300, Ease::OutBack);
    // Big wet eyes with a sparkle.
    eyeLeft.pupilGroup.x = 0;
    eyeRight.pupilGroup.x = 2;
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->contentDown->alpha = 1;
        eye->pupilGroup.setScale(1.5f);
        eye->shine1.alpha = 0;
        eye->shine2.alpha = 1;
    }
    move(glassGroup, {.y = kProudGlassesY, .rotation = -2}, 200, Ease::OutExpo);
}

void PlayerKidView::onBuySomething() {
    setFaceAndBody(4, 2);
    smileyEyes(true, false);
    play({
        {eyesGroup, {.y = kProudEyesY}, 200, Ease::OutExpo},
        {glassGroup, {.y = kProudGlassesY, .rotation = -2}, 200, Ease::OutExpo},
    });
}

} // namespace game
