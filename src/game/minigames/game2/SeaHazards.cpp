/*
 * Runs the life of three kinds of obstacle, from building their pictures and sensor bodies to the
 * hit that ends them. Constructors add pictures and body first and only then put the effects in
 * their starting state, since the resets reach through those handles. Until a hit, step() plays
 * whatever idle motion the kind has; onHit() sets isHitten, pays the score and starts the swell
 * and the optional flash. From then on step() only advances the burst, whose end leads through
 * burstEnded() to deactivate().
 */
#include "game/minigames/game2/SeaHazards.h"

#include "engine/Runtime.h"
#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"
#include "game/minigames/game2/Game2Scene.h"

#include <cmath>

namespace game::game2 {
namespace {

using namespace std::chrono_literals;

constexpr float kHitScale = 1.2f;
constexpr auto kHitBounce = 50ms;
constexpr int kPointsForAHazard = 10;

constexpr float kStarSize = 32;
constexpr float kExplosionSize = 64;
constexpr float kExplosionStart = 0.7f;
constexpr float kExplosionEnd = 2;
constexpr auto kExplosionTime = 400ms;

constexpr float kBombSize = 111;
constexpr int kBombTilt = 15;

constexpr float kFishSize = 80;

constexpr auto kSignTime = 1800ms;
constexpr float kSignSize = 40;
constexpr float kSignInset = 25;
/// A rocket leaves a trail of small bubbles behind its tail, one frame in this many.
constexpr int kTrailChance = 6;
constexpr float kTail = 64;

} // namespace

// isHitten stays set until reset() clears it, so further contacts during the burst pay no points
// and count no second event.
void SeaHazard::onHit() {
    if (isHitten)
        return;
    isHitten = true;
    scene_.playSound(kind() == "fish" ? "bubble" : "bigbullet");
    scene_.bar().addPoints(kPointsForAHazard);
    scene_.bar().addChallengeEvent(counter());
    setScale(kHitScale);
    explode();
    // The hazard jumps to 1.2 and settles back to 1 in 50 ms, and only then do the picture and the
    // body go. The burst does not wait for this: step() advances it from the hit on.
    tween({.scale = 1}, kHitBounce, engine::Ease::OutBack).then([this] {
        hidePicture();
        body.setActive(false);
    });
}

void SeaHazard::stepBurst() {
    // A false from the burst means it has finished, and that hands control to burstEnded().
    if (!burst_.step())
        burstEnded();
}

void ExplodingHazard::buildExplosion() {
    explosion_ = add<engine::Image>(scene_.seaFrame("explosion"), kExplosionSize, kExplosionSize);
}

void ExplodingHazard::resetExplosion() {
    // Cancelled first, because a tween left from an earlier hit would go on writing over the scale
    // and alpha set here.
    explosion_->cancelTweens();
    explosion_->setScale(kExplosionStart);
    explosion_->alpha = 0;
}

// The flash grows from 0.7 to 2 while it fades: 64 points become about 45 at the start and 128 at
// the end, before the hazard's own scale.
void ExplodingHazard::explode() {
    explosion_->alpha = 1;
    explosion_->tween({.scale = kExplosionEnd}, kExplosionTime, engine::Ease::OutQuint);
    explosion_->tween({.alpha = 0}, kExplosionTime, engine::Ease::InOutQuad);
}

SeaBomb::SeaBomb(engine::Runtime& runtime, Game2Scene& scene) : ExplodingHazard(runtime, scene, "bomb") {
    burst_.build(*this, scene.seaFrame("explosion_star"), kStarSize);
    bomb_ = add<engine::Image>(scene.seaFrame("bomb"), kBombSize, kBombSize);
    // Drawn once per bomb; reset() leaves it alone, so a bomb placed again keeps its tilt.
    bomb_->rotation = float(runtime.randomInt(-kBombTilt, kBombTilt));
    buildExplosion();
    makeBody(engine::Shape::circle(kRadius));
    reset();
}

void SeaBomb::reset() {
    isHitten = false;
    bomb_->isVisible = true;
    resetExplosion();
    burst_.reset(4);
}

void SeaBomb::step() {
    if (isHitten)
        stepBurst();
}

void SeaBomb::hidePicture() {
    bomb_->isVisible = false;
}

SeaFish::SeaFish(engine::Runtime& runtime, Game2Scene& scene)
    : SeaHazard(runtime, scene, "fish"), swim_(1, 0.02f) {
    burst_.build(*this, scene.seaFrame("fly_explode"), 16);
    fish_ = add<engine::Image>(scene.seaFrame("fish"), kFishSize, kFishSize);
    auto& fin = add<engine::Image>(scene.seaFrame("fish_arm"), 12, 20);
    // It turns and flaps about its left edge, where it joins the fish: an anchor of -1 stands for that edge.
    fin.setAnchor(-1, 0.5f);
    fin.rotation = 32;
    fin.setPosition(15, 5);
    fin_ = fin;
    makeBody(engine::Shape::circle(kRadius));
    reset();
}

void SeaFish::reset() {
    isHitten = false;
    swim_.set(1);
    fish_->isVisible = true;
    fin_->isVisible = true;
    fish_->setScale(1);
    burst_.reset(2);
}

void SeaFish::step() {
    if (isHitten) {
        stepBurst();
        return;
    }
    // The phase starts at 1, where the cosine is 0, and the cosine stays negative up to phase 3.
    // At 0.02 a frame that is 100 frames, in which x falls by about 64, the kSwimDepth; the rest
    // of the cycle brings it back to the row.
    x += std::cos(swim_.angle());
    swim_.advance();
    // The absolute value keeps the fin's width between 0.3 and 1, so it narrows and widens without
    // turning over.
    fin_->xScale = 0.3f + 0.7f * std::abs(std::cos(finPhase_.angle()));
    finPhase_.advance();
    const float breath = 1 + 0.03f * std::cos(breath_.angle());
    fish_->xScale = breath;
    // Height works against width: 1.03 wide goes with 0.97 high.
    fish_->yScale = 2 - breath;
    breath_.advance();
}

void SeaFish::hidePicture() {
    fish_->isVisible = false;
    fin_->isVisible = false;
}

void SeaFish::burstEnded() {
    fish_->isVisible = true;
    deactivate();
}

SeaRocket::SeaRocket(engine::Runtime& runtime, Game2Scene& scene)
    : ExplodingHazard(runtime, scene, "rocket") {
    burst_.build(*this, scene.seaFrame("explosion_star"), kStarSize);
    missile_ = add<engine::Image>(scene.seaFrame("missile"), 90, 55);
    buildExplosion();
    makeBody(engine::Shape::circle(kRadius));
    burst_.reset(3);
    resetExplosion();
}

void SeaRocket::launch(float across) {
    scene_.playSound("warning");
    const auto& screen = scene_.classes().get<CustomFramework>();
    // The sign belongs to the scene's warning group, not to the rocket, so deactivate() has to
    // remove it separately. Both the timer and deactivate() ask the handle first, as the other may
    // already have taken the sign away.
    auto& sign = scene_.warningGroup().add<engine::Image>(scene_.seaFrame("alert"), kSignSize, kSignSize);
    sign.rotation = 90;
    sign.setPosition(across, screen.middleY - kSignInset);
    sign_ = sign;
    signTimer_ = after(kSignTime, [this] {
        if (auto* shown = sign_.get())
            shown->removeSelf();
    });
    scene_.runner().launch(*this, across, kLaunchY, kSpeed);
}

void SeaRocket::deactivate() {
    if (auto* shown = sign_.get())
        shown->removeSelf();
    removeSelf();
}

void SeaRocket::pauseOn() {
    signTimer_.pause();
}

void SeaRocket::pauseOff() {
    signTimer_.resume();
    body.setLinearVelocity(0, kSpeed);
}

void SeaRocket::step() {
    if (isHitten) {
        stepBurst();
        return;
    }
    // The rocket flies towards smaller y, so its tail lies at y + 64.
    if (!scene_.gameOver && !scene_.isGamePaused && runtime().randomInt(1, kTrailChance) == 1)
        scene_.createSmallBubble(x, y + kTail, false);
}

void SeaRocket::hidePicture() {
    missile_->isVisible = false;
}

} // namespace game::game2
