/*
 * Builds the things the ship can take and plays out what happens when they are touched. Each
 * stacks images over a pickup body, animates them in its step, and in onHit reports to the top bar
 * and starts the fading tweens. A coin leaves play when its own fade ends, a diamond when its
 * fountain has fallen far enough, a power-up when its ring has faded. The same objects are used
 * again, so reset has to undo what the fades changed.
 */
#include "game/minigames/game3/Game3Pickups.h"

#include "game/minigames/MiniGameScene.h"
#include "game/minigames/runner/LevelRunner.h"

#include <cmath>

namespace game::game3 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr float kCoinRadius = 12;
constexpr float kPickupSide = 60;
constexpr float kShardSide = 20;
constexpr int kShards = 8;
constexpr float kPulse = 0.04f;
constexpr float kPulseStep = 0.08f;
constexpr float kRingTurn = 0.5f;
constexpr float kTakenSwell = 1.3f;
constexpr auto kTakenFade = 300ms;
constexpr auto kRingFade = 600ms;
constexpr float kRingEnd = 3;
constexpr int kDiamondCoins = 5;
constexpr float kFountainPull = 0.09f;
constexpr float kFountainEnd = 600;

} // namespace

Coin::Coin(engine::Runtime& runtime, Game3Field& field) : Game3Object(runtime, field, kName) {
    const auto shine = field.commonFrame("shine");
    bigShine_ = addImage(shine, 40, 40);
    smallShine_ = addImage(shine, 30, 30);
    coin_ = addImage(field.commonFrame("coin"), 25, 25);
    makePickupBody(engine::Shape::circle(kCoinRadius));
}

void Coin::reset() {
    // The tween is cancelled before the values are restored; a running one would go on writing
    // scale and alpha over them.
    bigShine_->cancelTweens();
    bigShine_->setScale(1);
    bigShine_->alpha = 1;
    setScale(1);
    alpha = 1;
    coin_->isVisible = true;
}

void Coin::step() {
    bigShine_->rotation += 1;
    smallShine_->rotation -= 0.6f;
}

void Coin::onHit(std::string_view /*hitter*/) {
    field_.playSound("minigamecoin");
    setScale(1);
    field_.topBar().addChallengeEvent(ChallengeCounter::coin);
    field_.topBar().addCoins(1);
    coin_->isVisible = false;
    bigShine_->tween({.scale = kTakenSwell, .alpha = 0}, kTakenFade, Ease::OutQuint);
    // Drops a fade still running from an earlier touch, so two do not work on the coin at once.
    // Scale has just gone back to 1, so the swell starts over.
    cancelTweens();
    tween({.scale = kTakenSwell, .alpha = 0}, kTakenFade, Ease::OutQuint).then([this] { deactivate(); });
}

PulsingPickup::PulsingPickup(engine::Runtime& runtime, Game3Field& field, std::string kind)
    : Game3Object(runtime, field, std::move(kind)) {}

// The three images are used without a null check, so a subclass must have built them all before it
// calls this.
void PulsingPickup::resetBadge() {
    setScale(1);
    alpha = 1;
    for (auto* image : {background_.get(), picture_.get(), ring_.get()}) {
        image->cancelTweens();
        image->setScale(1);
        image->alpha = 1;
    }
}

void PulsingPickup::pulse() {
    // One phase drives both images: the disc follows the sine and the ring the cosine, so the ring
    // is at its widest, 1.04, while the disc passes through 1.
    const float angle = advancePhase(radiusVel_, kPulseStep);
    background_->setScale(1 + kPulse * std::sin(angle));
    ring_->setScale(1 + kPulse * std::cos(angle));
    ring_->rotation += kRingTurn;
}

void PulsingPickup::spendRing(engine::Duration time) {
    ring_->tween({.scale = kRingEnd, .alpha = 0}, time, Ease::OutQuint);
}

Diamond::Diamond(engine::Runtime& runtime, Game3Field& field) : PulsingPickup(runtime, field, kName) {
    const auto coin = field.commonFrame("coin");
    // The shards are added before the disc, so they lie beneath it.
    for (int i = 0; i < kShards; ++i)
        fountain_.add(addImage(coin, kShardSide, kShardSide));
    background_ = addImage(field.commonFrame("powerup_bg"), kPickupSide, kPickupSide);
    picture_ = addImage(field.commonFrame("powerup_diamond"), kPickupSide, kPickupSide);
    ring_ = addImage(field.commonFrame("powerup_rot"), kPickupSide, kPickupSide);
    makePickupBody(engine::Shape::box(kPickupSide, kPickupSide));
    // Inside a constructor this runs Diamond's own reset. It comes last because it needs the three
    // images and the filled fountain.
    reset();
}

void Diamond::reset() {
    resetBadge();
    fountain_.gather();
    fountain_.aim(field_);
}

void Diamond::step() {
    pulse();
    if (!isHitten)
        return;
    fountain_.step(kFountainPull);
    // A taken diamond stays in play, though its pictures are gone, until the fountain has fallen
    // past its end. Clearing isHitten lets onHit accept a touch on the next use.
    if (fountain_.fallenPast(kFountainEnd)) {
        deactivate();
        isHitten = false;
    }
}

void Diamond::onHit(std::string_view /*hitter*/) {
    if (isHitten)
        return;
    field_.playSound("diamond");
    isHitten = true;
    setScale(1);
    field_.topBar().addChallengeEvent(ChallengeCounter::diamond);
    // The challenge event counts at once, but the coins and the switching off of the body wait for
    // a later call, outside the contact report. Only the body is turned off here: the object must
    // stay active for step to move the fountain.
    field_.levels().later(*this, LevelRunner::kContactDelay, [this](RunnerObject&) {
        field_.topBar().addCoins(kDiamondCoins);
        body.setActive(false);
    });
    spendRing(kRingFade);
    for (auto* image : {background_.get(), picture_.get()})
        image->tween({.scale = kTakenSwell, .alpha = 0}, kTakenFade, Ease::OutQuint);
}

PowerUp::PowerUp(engine::Runtime& runtime, Game3Field& field) : PulsingPickup(runtime, field, kName) {
    background_ = addImage(field.commonFrame("powerup_bg"), kPickupSide, kPickupSide);
    picture_ = addImage(field.gameFrame("powerup"), kPickupSide, kPickupSide);
    ring_ = addImage(field.commonFrame("powerup_rot"), kPickupSide, kPickupSide);
    makePickupBody(engine::Shape::box(kPickupSide, kPickupSide));
}

void PowerUp::reset() {
    resetBadge();
}

void PowerUp::step() {
    pulse();
}

void PowerUp::onHit(std::string_view /*hitter*/) {
    if (isHitten)
        return;
    field_.playSound("powerup");
    isHitten = true;
    setScale(1);
    field_.topBar().addChallengeEvent(ChallengeCounter::powerup);
    field_.levels().later(*this, LevelRunner::kContactDelay,
                          [this](RunnerObject&) { body.setActive(false); });
    ring_->tween({.scale = kRingEnd, .alpha = 0}, kRingFade, Ease::OutQuint)
        .then([this, placed = placement()] {
            // The placement was noted at the moment of the hit. If it differs by the time the ring
            // has faded, the object is left alone, so a fade from one use cannot end another.
            if (placement() == placed)
                deactivate();
        });
    // The disc and the gun fade first; the ring, last to go, takes the power-up off the field.
    for (auto* image : {background_.get(), picture_.get()})
        image->tween({.scale = kTakenSwell, .alpha = 0}, kTakenFade, Ease::OutQuint);
}

} // namespace game::game3
