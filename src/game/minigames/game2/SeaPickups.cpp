/*
 * Builds the collectable objects and plays what happens when they are touched. In each kind
 * onHit() turns away repeated touches, pays through the scene's bar and starts tweens, while
 * step() runs the idle motion and, for bubbles and diamonds, the effect that follows the hit. An
 * object leaves the field through deactivate(), called when its last effect is over. reset()
 * undoes the changes a hit made to the pictures, and constructors call it last because it needs
 * the pictures in place.
 */
#include "game/minigames/game2/SeaPickups.h"

#include "engine/Runtime.h"
#include "game/minigames/game2/Game2Scene.h"

#include <cmath>

namespace game::game2 {
namespace {

using namespace std::chrono_literals;

constexpr float kParticleSize = 16;
constexpr float kWobble = 0.04f;
constexpr float kHitScale = 1.2f;
constexpr auto kHitBounce = 50ms;

constexpr float kCoinSize = 25;
constexpr auto kCoinFade = 300ms;

constexpr float kRingTurn = 0.5f;
constexpr float kPulse = 0.04f;
constexpr auto kRingFade = 600ms;
constexpr auto kBadgeFade = 300ms;
constexpr int kSparks = 8;
constexpr float kSparkSize = 20;
constexpr float kSparkPull = 0.09f;
/// The fountain is over once its first coin has fallen this far.
constexpr float kFountainDepth = 600;

} // namespace

// The random starting phase of 1 to 4 keeps neighbouring bubbles from swaying in step.
SeaBubble::SeaBubble(engine::Runtime& runtime, Game2Scene& scene, const std::string& colour)
    : SeaObject(runtime, scene, "bubble", colour), wobble_(float(runtime.randomInt(1, 4)), 0.02f) {
    const auto picture = scene.seaFrame("bubble_" + colour);
    burst_.build(*this, picture, kParticleSize);
    body_ = add<engine::Image>(picture, kSize, kSize);
    makeBody(engine::Shape::box(kSize, kSize));
    reset();
}

void SeaBubble::reset() {
    isHitten = false;
    body_->cancelTweens();
    body_->isVisible = true;
    burst_.reset(1);
}

void SeaBubble::step() {
    if (!isHitten) {
        // A cycle takes about 200 frames at 0.02 a frame, and with a factor of 0.04 the bubble
        // sways over only about 2.5 points.
        x += kWobble * std::cos(wobble_.angle());
        wobble_.advance();
    } else if (!burst_.step()) {
        deactivate();
        body_->isVisible = true;
        isHitten = false;
    }
}

void SeaBubble::onHit() {
    if (isHitten)
        return;
    scene_.playSound("bubble");
    isHitten = true;
    setScale(kHitScale);
    auto& bar = scene_.bar();
    bar.addChallengeEvent(ChallengeCounter::smallBrick);
    bar.addPoints(5);
    // Bubbles outside a group skip this. For the others breakGroupPiece() gives the pieces left,
    // so 0 marks the last one: it releases what waits behind the group and earns 5 + 10 = 15
    // points in all.
    if (group && scene_.runner().breakGroupPiece(level, *group) == 0) {
        scene_.runner().activateAfterGroup(*group, level);
        bar.addChallengeEvent(ChallengeCounter::combo);
        bar.addPoints(10);
    }
    // The picture and body go only when the 50 ms bounce ends; the burst is already running in
    // step() and decides when the bubble is deactivated.
    tween({.scale = 1}, kHitBounce, engine::Ease::OutBack).then([this] {
        body_->isVisible = false;
        body.setActive(false);
    });
}

SeaCoin::SeaCoin(engine::Runtime& runtime, Game2Scene& scene) : SeaObject(runtime, scene, "coin") {
    bigShine_ = add<engine::Image>(scene.commonFrame("shine"), 40, 40);
    smallShine_ = add<engine::Image>(scene.commonFrame("shine"), 30, 30);
    coin_ = add<engine::Image>(scene.commonFrame("coin"), kCoinSize, kCoinSize);
    makeBody(engine::Shape::circle(12));
    reset();
}

void SeaCoin::reset() {
    isHitten = false;
    // All three pictures are restored, and their tweens cancelled first, so that a fade from an
    // earlier pickup cannot write over the fresh values.
    for (auto* image : {bigShine_.get(), smallShine_.get(), coin_.get()}) {
        image->cancelTweens();
        image->setScale(1);
        image->alpha = 1;
    }
    coin_->isVisible = true;
}

void SeaCoin::step() {
    if (isHitten)
        return;
    bigShine_->rotation += 1;
    smallShine_->rotation -= 0.6f;
}

void SeaCoin::onHit() {
    if (isHitten)
        return;
    isHitten = true;
    scene_.playSound("minigamecoin");
    scene_.bar().addCoins(1);
    scene_.bar().addChallengeEvent(ChallengeCounter::coin);
    coin_->isVisible = false;
    // This tween multiplies with the one on the whole coin: 1.3 x 1.3 = 1.69, so the 40 point
    // shine ends near 68 points while the small one reaches 39.
    bigShine_->tween({.scale = 1.3f}, kCoinFade, engine::Ease::OutQuint);
    tween({.scale = 1.3f, .alpha = 0}, kCoinFade, engine::Ease::OutQuint).then([this] { deactivate(); });
}

void PulsingPickup::buildBadge(const engine::Picture& middle) {
    background_ = add<engine::Image>(scene_.commonFrame("powerup_bg"), kSize, kSize);
    middle_ = add<engine::Image>(middle, kSize, kSize);
    ring_ = add<engine::Image>(scene_.commonFrame("powerup_rot"), kSize, kSize);
    makeBody(engine::Shape::box(kSize, kSize));
}

void PulsingPickup::resetBadge() {
    isHitten = false;
    for (auto* image : {background_.get(), middle_.get(), ring_.get()}) {
        image->cancelTweens();
        image->setScale(1);
        image->alpha = 1;
    }
}

void PulsingPickup::pulse() {
    // Sine and cosine keep the two a quarter cycle apart: at phase 1 the background is at its
    // widest, 1.04, while the ring is at 1. Neither leaves the range 0.96 to 1.04.
    background_->setScale(1 + kPulse * std::sin(pulse_.angle()));
    ring_->setScale(1 + kPulse * std::cos(pulse_.angle()));
    ring_->rotation += kRingTurn;
    pulse_.advance();
}

SeaDiamond::SeaDiamond(engine::Runtime& runtime, Game2Scene& scene)
    : PulsingPickup(runtime, scene, "diamond") {
    // The coins must be in the fountain before reset() gathers and aims them.
    for (int i = 0; i < kSparks; ++i)
        fountain_.add(add<engine::Image>(scene.commonFrame("coin"), kSparkSize, kSparkSize));
    buildBadge(scene.commonFrame("powerup_diamond"));
    reset();
}

void SeaDiamond::reset() {
    resetBadge();
    taken_ = false;
    fountain_.gather();
    fountain_.aim(runtime());
}

void SeaDiamond::step() {
    pulse();
    // The fountain waits for isHitten, which the delayed call in onHit() sets, not the touch
    // itself.
    if (!isHitten)
        return;
    fountain_.step(kSparkPull);
    if (fountain_.fallenPast(kFountainDepth))
        deactivate();
}

void SeaDiamond::onHit() {
    if (taken_ || isHitten)
        return;
    // taken_ covers the gap between the touch and the delayed call that sets isHitten; without it,
    // another contact in that gap would pay again.
    taken_ = true;
    scene_.playSound("diamond");
    scene_.bar().addChallengeEvent(ChallengeCounter::diamond);
    setScale(1);
    // Bodies are not switched off inside a contact report.
    scene_.runner().later(*this, LevelRunner::kContactDelay, [](RunnerObject& diamond) {
        diamond.body.setActive(false);
        diamond.isHitten = true;
    });
    ring_->tween({.scale = 3, .alpha = 0}, kRingFade, engine::Ease::OutQuint);
    // The coins come with the ring's end, even when the run has ended meanwhile; a clean drops them.
    scene_.runner().later(*this, kRingFade, [this](RunnerObject&) { scene_.bar().addCoins(5); });
    for (auto* image : {background_.get(), middle_.get()})
        image->tween({.scale = 1.3f, .alpha = 0}, kBadgeFade, engine::Ease::OutQuint);
}

ShieldPickup::ShieldPickup(engine::Runtime& runtime, Game2Scene& scene)
    : PulsingPickup(runtime, scene, "powerup") {
    buildBadge(scene.seaFrame("shield"));
    reset();
}

void ShieldPickup::reset() {
    resetBadge();
}

void ShieldPickup::step() {
    pulse();
}

void ShieldPickup::onHit() {
    if (isHitten)
        return;
    // Set at once, unlike the diamond's, since no fountain waits for it; this alone blocks a
    // second touch.
    isHitten = true;
    scene_.playSound("powerup");
    scene_.bar().addChallengeEvent(ChallengeCounter::powerup);
    setScale(1);
    scene_.runner().later(*this, LevelRunner::kContactDelay,
                          [](RunnerObject& pickup) { pickup.body.setActive(false); });
    // The ring is the pickup's child: parking the pickup leaves its tween running, so it checks.
    ring_->tween({.scale = 3, .alpha = 0}, kRingFade, engine::Ease::OutQuint)
        .then([this, placed = placement()] {
            // A different placement() means the pickup was put back into the field within the 600
            // ms, and deactivating it now would take away the new one.
            if (placement() == placed)
                deactivate();
        });
    // The whole pickup has faded after 300 ms, yet it is deactivated only when the ring's 600 ms
    // tween ends.
    tween({.scale = 1.3f, .alpha = 0}, kBadgeFade, engine::Ease::OutQuint);
}

} // namespace game::game2
