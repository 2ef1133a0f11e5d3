/*
 * Runs the two badges a ball can hit: the diamond, which throws a fountain of coins and pays, and
 * the power-up, which adds balls. Both take their three layers and their body from Badge. A hit
 * sets isHitten, counts for the challenge, starts the fades and leaves the rest to delayed calls;
 * reset() clears the flag and the effects for another use. The diamond leaves play when its
 * fountain has fallen, the power-up on a timer.
 */
#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/minigames/game1/Game1Ball.h"
#include "game/minigames/game1/Game1Objects.h"
#include "game/minigames/game1/Game1Scene.h"

#include <cmath>

namespace game::game1 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr int kFountainCoins = 8;

} // namespace

// The diamond and the extra-ball badge: a glowing plate under a turning frame.

void Badge::build(std::string_view middleFrame, bool middleFromGameSheet) {
    background_ = addCommonImage(*this, "powerup_bg", 60);
    middle_ = middleFromGameSheet ? addImage(*this, middleFrame, 60) : addCommonImage(*this, middleFrame, 60);
    frame_ = addCommonImage(*this, "powerup_rot", 60);
    makeBody(engine::Shape::box(60, 60), 0, true);
}

// Plate and frame share one phase a quarter turn apart: while the plate passes its plain size, the
// frame is at 1.04 or 0.96.
void Badge::pulse() {
    const float angle = advancePhase(pulsePhase_, 0.08f);
    background_->setScale(1 + 0.04f * std::sin(angle));
    frame_->setScale(1 + 0.04f * std::cos(angle));
    frame_->rotation += 0.5f;
}

// Undoes the scale and fade that a hit tweens on the parts. The frame's rotation stays where it
// was.
void Badge::cancelEffects() {
    for (auto* part : {background_.get(), middle_.get(), frame_.get()}) {
        part->setScale(1);
        part->alpha = 1;
    }
}

Diamond::Diamond(engine::Runtime& runtime, Game1Scene& scene) : Badge(runtime, scene, "diamond") {
    auto& fragments = add<engine::Group>();
    for (int i = 0; i < kFountainCoins; ++i)
        fountain_.add(addCommonImage(fragments, "coin", 20));
    toBack(fragments);
    build("powerup_diamond", false);
    Diamond::reset();
}

void Diamond::reset() {
    isHitten = false;
    // The base version must be named: Diamond::cancelEffects() calls reset(), so the plain name
    // would recurse without end.
    Badge::cancelEffects();
    fountain_.gather();
    // The float's fountain draws its throws in an order of its own, so a seed keeps giving the same one.
    auto& random = runtime();
    // Five draws a coin, 40 for a reset. Adding, dropping or reordering one changes the throws
    // that a seed gives.
    for (auto& coin : fountain_.coins()) {
        coin.vx = float(random.randomInt(-20, 30)) / 10;
        coin.vy = -float(random.randomInt(10, 30)) / 10;
        coin.damping = float(random.randomInt(90, 99)) / 100;
        coin.fade = 0.002f * float(random.randomInt(1, 3));
        coin.turn = float(random.randomInt(-1, 1));
    }
}

void Diamond::cancelEffects() {
    reset();
}

void Diamond::onHit() {
    // One diamond pays once, however many balls pass through it before its body goes.
    if (isHitten)
        return;
    isHitten = true;
    scene_.playSound("diamond");
    setScale(1);
    scene_.bar().addChallengeEvent(ChallengeCounter::diamond);
    // The body outlives the hit by the contact delay, so more contacts can still arrive; isHitten
    // turns them away.
    after(LevelRunner::kContactDelay, [this] { body.setActive(false); });
    frame_->tween({.scale = 3, .alpha = 0}, 600ms, Ease::OutQuint);
    // The challenge counts at once, but the five coins are paid after 600 ms, when the frame has
    // finished fading.
    after(600ms, [this] { scene_.bar().addCoins(5); });
    background_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
    middle_->tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
}

void Diamond::step() {
    constexpr float kFallAcceleration = 0.09f;
    constexpr float kFallenFar = 600;
    pulse();
    // The coins stay gathered until the hit. After it the diamond remains in play, though its
    // layers have faded, until the fountain has fallen past the limit.
    if (!isHitten)
        return;
    fountain_.step(kFallAcceleration);
    if (fountain_.fallenPast(kFallenFar))
        deactivate();
}

PowerUp::PowerUp(engine::Runtime& runtime, Game1Scene& scene) : Badge(runtime, scene, "powerup") {
    build("powerup_ball", true);
}

void PowerUp::reset() {
    Badge::cancelEffects();
    isHitten = false;
}

void PowerUp::onHit() {
    if (isHitten)
        return;
    isHitten = true;
    setScale(1);
    scene_.playSound("powerup");
    scene_.bar().addChallengeEvent(ChallengeCounter::powerup);
    after(LevelRunner::kContactDelay, [this] {
        body.setActive(false);
        releaseBalls();
    });
    frame_->tween({.scale = 3, .alpha = 0}, 600ms, Ease::OutQuint);
    after(600ms, [this] { deactivate(); });
    tween({.scale = 1.3f, .alpha = 0}, 300ms, Ease::OutQuint);
}

// Up to three balls in play: the new ones fly up, one to each side.
void PowerUp::releaseBalls() {
    const int balls = scene_.ballCount();
    // With a limit of 3, one ball in play gives two more and two give one, which takes the -1
    // side. The cap of 2 matches the entries of kSideways, and the floor of 0 covers a count
    // already over the limit.
    const int added = std::max(0, std::min(2, Game1Scene::kMostBalls - balls));
    constexpr std::array<float, 2> kSideways{-1, 1};
    for (int i = 0; i < added; ++i)
        scene_.createBall(x, y).body.applyLinearImpulse(1, kSideways[std::size_t(i)]);
}

} // namespace game::game1
