/*
 * Moves the cave's two creatures frame by frame and answers their hits. A fly goes through three
 * states, told apart by isHitten and numHits: dozing, awake and chasing, then dying while its
 * burst runs; onHit() changes the state and step() acts on it. A dragon has no such states, so its
 * step() swings, flaps and breathes without end while onHit() only scores and squashes it. Both
 * draw their rhythm from phases moved on by advancePhase().
 */
#include "game/minigames/game3/Game3Creatures.h"

#include "game/minigames/MiniGameScene.h"

#include <cmath>

namespace game::game3 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr float kFlySide = 45;
constexpr float kFlyShard = 16;
// The body is smaller than the picture: a circle 32 across under an image of 45. The dragon's is
// 52 across under 80 by 73.
constexpr float kFlyRadius = 16;
constexpr float kFlyWing = 8;
constexpr float kFlySpread = 2;
// Phase steps per frame. A full swing is 4 units of phase, so dozing takes about 67 frames and a
// wing beat about 9.
constexpr float kDozeStep = 0.06f;
constexpr float kBeatStep = 0.5f;
constexpr float kBob = 0.08f;
/// An awake fly closes this share of the way to the ship each frame.
constexpr float kChase = 0.01f;
constexpr float kWingSwing = 40;
constexpr auto kWakeStretch = 300ms;
constexpr auto kHitSwell = 50ms;
constexpr int kFlyPoints = 10;

constexpr engine::Size kDragonSize{80, 73};
constexpr engine::Size kDragonWing{20, 25};
constexpr float kDragonRadius = 26;
constexpr float kSwingStep = 0.02f;
constexpr float kSwing = 2;
constexpr float kFlapStep = 0.1f;
constexpr float kBreathStep = 0.06f;
constexpr float kBreath = 0.03f;
constexpr auto kSquashBack = 120ms;

} // namespace

Fly::Fly(engine::Runtime& runtime, Game3Field& field) : Game3Object(runtime, field, kName) {
    const auto shard = field.gameFrame("fly_explode");
    for (int i = 0; i < 4; ++i)
        burst_.add(addImage(shard, kFlyShard, kFlyShard));
    auto& awake = add<engine::Group>();
    const auto wing = field.gameFrame("fly_wing");
    // Each wing turns about the bottom corner of its root.
    auto& left = awake.add<engine::Image>(wing, kFlyWing, kFlyWing);
    // Mirrored by xScale, so both wings can share one picture and one anchor; step() turns them by
    // opposite angles for the same reason.
    left.xScale = -1;
    left.setAnchor(0, 1);
    left.setPosition(-7, -6);
    awake.add<engine::Image>(field.gameFrame("fly_awake"), kFlySide, kFlySide);
    auto& right = awake.add<engine::Image>(wing, kFlyWing, kFlyWing);
    right.setAnchor(0, 1);
    right.setPosition(10, -6);
    awake_ = awake;
    leftWing_ = left;
    rightWing_ = right;
    sleeping_ = addImage(field.gameFrame("fly_sleeping"), kFlySide, kFlySide);
    makeObstacleBody(engine::Shape::circle(kFlyRadius));
    reset();
}

void Fly::reset() {
    numHits = kHits;
    burst_.reset(kFlySpread);
    // The shards stay hidden until burstOpen() shows them.
    burst_.show(false);
    setScale(1);
    awake_->isVisible = false;
    sleeping_->isVisible = true;
}

void Fly::step() {
    if (!isHitten) {
        // The same small value moves the fly and stretches it: xScale runs between 0.92 and 1.08
        // while yScale does the opposite.
        const float b = kBob * std::cos(advancePhase(radiusVel_, kDozeStep));
        x += b;
        xScale = 1 + b;
        yScale = 1 - b;
    } else if (numHits >= 1) {
        // The step shrinks with the distance: a gap of 200 closes by 2 in the first frame and 1.98
        // in the next, so the fly never overshoots a ship at rest.
        const auto ship = field_.shipPosition();
        x += (ship.x - x) * kChase;
        y += (ship.y - y) * kChase;
        const float beat = kWingSwing * std::cos(advancePhase(radiusVel_, kBeatStep));
        rightWing_->rotation = beat;
        leftWing_->rotation = -beat;
    } else if (!burst_.step()) {
        // A dead fly pays only when its burst has run out. Clearing isHitten leaves this branch,
        // and reset() brings the sleeping look back.
        auto& bar = field_.topBar();
        bar.addChallengeEvent(ChallengeCounter::enemy3);
        bar.addPoints(kFlyPoints);
        deactivate();
        awake_->isVisible = false;
        sleeping_->isVisible = false;
        isHitten = false;
    }
}

void Fly::onHit(std::string_view hitter) {
    if (!isOnScreen)
        return;
    // The hit that wakes a fly does not lower numHits, so small bullets need 1 + 5 = 6 to kill it,
    // while a big one kills it asleep or awake.
    if (!isHitten) {
        wake();
        if (hitter == kBigBullet) {
            numHits = 0;
            isHitten = true;
            burstOpen();
        } else {
            isHitten = true;
            field_.topBar().addChallengeEvent(ChallengeCounter::enemy2);
        }
        return;
    }
    numHits = hitter == kBigBullet ? 0 : numHits - 1;
    setScale(1.2f);
    tweener.cancel();
    // No hit is dropped during the swell, unlike with the bricks: a new one restarts the tween,
    // and numHits is read when it ends.
    tweener = tween({.scale = 1}, kHitSwell, Ease::OutBack).then([this] {
        if (numHits >= 1)
            return;
        field_.playSound("bubble");
        burstOpen();
        body.setActive(false);
    });
}

void Fly::wake() {
    awake_->isVisible = true;
    sleeping_->isVisible = false;
    // The dozing branch of step() rewrites both scales each frame, so this stretch lasts only
    // because onHit() sets isHitten in the same call.
    xScale = 0.8f;
    yScale = 1.6f;
    tweener.cancel();
    tweener = tween({.scale = 1}, kWakeStretch, Ease::OutBack);
}

void Fly::burstOpen() {
    awake_->isVisible = false;
    sleeping_->isVisible = false;
    burst_.show(true);
}

Dragon::Dragon(engine::Runtime& runtime, Game3Field& field) : Game3Object(runtime, field, kName) {
    body_ = addImage(field.gameFrame("dragon"), kDragonSize.width, kDragonSize.height);
    auto& wing = addImage(field.gameFrame("dragon_wing"), kDragonWing.width, kDragonWing.height);
    wing.setAnchor(0, 1);
    wing.setPosition(9, -12);
    wing_ = wing;
    makeObstacleBody(engine::Shape::circle(kDragonRadius));
    Dragon::reset();
}

void Dragon::reset() {
    // Phase 1 is a quarter turn, where the cosine is 0 and about to go negative. The dragon
    // therefore starts at one end of its swing, moves some 127 units towards lower x and returns,
    // in about 200 frames.
    radiusVel_ = 1;
    body_->setScale(1);
}

void Dragon::step() {
    x += kSwing * std::cos(advancePhase(radiusVel_, kSwingStep));
    // The absolute value gives two flaps per turn of the phase; the wing's xScale runs from 0.3 to
    // 0.9 as it turns from 0 to 45 degrees.
    const float flap = std::abs(std::cos(advancePhase(wingRadiusVel_, kFlapStep)));
    wing_->xScale = 0.3f + 0.6f * flap;
    wing_->rotation = 45 * flap;
    const float breath = 1 + kBreath * std::cos(advancePhase(roundRadius_, kBreathStep));
    xScale = breath;
    yScale = 2 - breath;
}

void Dragon::onHit(std::string_view /*hitter*/) {
    // The squash is put on the picture, not on the whole dragon, because step() overwrites the
    // dragon's own scales each frame with its breath.
    body_->xScale = 0.9f;
    body_->yScale = 1.1f;
    auto& bar = field_.topBar();
    bar.addChallengeEvent(ChallengeCounter::enemy1);
    bar.addPoints(1);
    tweener.cancel();
    field_.playSound("bigbrickhit");
    tweener = body_->tween({.scale = 1}, kSquashBack, Ease::OutExpo);
}

} // namespace game::game3
