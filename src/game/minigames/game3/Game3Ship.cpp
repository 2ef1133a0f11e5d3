/*
 * Moves the ship, times its gun and decides when a bullet is spent. The frame listener calls step,
 * which counts frames and asks the fire callback for a shot at the pace the power-up sets;
 * supplying the bullet is the callback's work. Steering writes the ship's position directly, while
 * wreck gives its body a velocity that putBack must clear again.
 */
#include "game/minigames/game3/Game3Ship.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/minigames/runner/LevelRunner.h"

#include <algorithm>
#include <cmath>

namespace game::game3 {
namespace {

constexpr float kSmallRadius = 10;
constexpr float kBigRadius = 20;
/// The big bullet's picture trails behind its body.
constexpr float kBigTrail = 24;
constexpr float kUpright = 90;
constexpr float kWreckTilt = 70;
constexpr float kSinking = -10;
constexpr float kSteering = 1.f / 15;
constexpr float kPetScale = 0.34f;
constexpr float kKidSeat = 26;
constexpr float kSeat = 18;
constexpr float kFlicker = 0.04f;

} // namespace

Bullet::Bullet(engine::Runtime& runtime, Game3Field& field, bool big)
    : Game3Object(runtime, field, big ? std::string(kBigBullet) : std::string(kSmallBullet)), big_(big) {
    genre = kGenre;
    if (big) {
        auto& image = addImage(field.gameFrame("big_bullet"), 105, 44);
        image.x = -kBigTrail;
    } else {
        addImage(field.gameFrame("bullet"), 25, 20);
    }
    using namespace game3bits;
    // The mask lets bullets meet only the entry bar and obstacles, so they pass through pickups
    // and the ship. isBullet asks for continuous collision checks, so that a fast shot does not
    // skip over a thin target between two steps.
    body = field.physics().addBody(*this, {.type = engine::BodyType::Dynamic,
                                           .shapes = {engine::Shape::circle(radius())},
                                           .density = 0.1f,
                                           .friction = 0,
                                           .bounce = 0,
                                           .category = kBullets,
                                           .mask = kEntry | kObstacles,
                                           .gravityScale = 0,
                                           .isBullet = true,
                                           .fixedRotation = true});
}

float Bullet::radius() const {
    return big_ ? kBigRadius : kSmallRadius;
}

void Bullet::onHit(std::string_view target) {
    // A big bullet that meets anything but "bigBrick" is not marked, which is what makes it
    // pierce. A marked bullet ignores further hits, so its removal is scheduled once.
    if (isHitten || (big_ && target != "bigBrick"))
        return;
    isHitten = true;
    field_.levels().later(*this, LevelRunner::kContactDelay,
                          [](RunnerObject& bullet) { bullet.deactivate(); });
}

Ship::Ship(engine::Runtime& runtime, Game3Field& field, std::function<void(bool big)> fire)
    : Group(runtime), field_(field), fire_(std::move(fire)), stepper_(*this, [this] { step(); }) {
    name = "player";
    using namespace game3bits;
    body = field.physics().addBody(*this, {.type = engine::BodyType::Dynamic,
                                           .shapes = {engine::Shape::circle(kRadius)},
                                           .density = 1,
                                           .friction = 0,
                                           .bounce = 0,
                                           .category = kShip,
                                           .mask = kObstacles | kPickups,
                                           .gravityScale = 0,
                                           .fixedRotation = true});
    // Needs the body made above. There is no view yet, which is why putBack checks for one.
    putBack();
}

void Ship::buildView(engine::Group& pet, Stage age) {
    // Removing the old group takes the former pictures and the pet view inside it along, so views
    // do not pile up from run to run.
    if (auto* old = viewGroup_.get())
        old->removeSelf();
    auto& view = add<engine::Group>();
    view.rotation = kUpright;
    auto& flame = view.add<engine::Image>(field_.gameFrame("ship_fire"), 52, 43);
    flame.setAnchor(1, 0.5f);
    flame.setPosition(-28, -2);
    view.add<engine::Image>(field_.gameFrame("ship_back"), 35, 35).setPosition(-29, -11);
    // The order of adding is the order of layers: the pet goes in after the back of the hull and
    // before the front, so it sits inside.
    view.insert(pet);
    pet.setScale(kPetScale);
    pet.setPosition(0, age == Stage::Kid ? kKidSeat : kSeat);
    view.add<engine::Image>(field_.gameFrame("ship_front"), 84, 46).setPosition(-4, 10);
    viewGroup_ = view;
    flame_ = flame;
}

void Ship::putBack() {
    body.setLinearVelocity(0, 0);
    setPosition(kStart.x, kStart.y);
    if (auto* view = viewGroup_.get())
        view->rotation = kUpright;
}

// Covers a fifteenth of what is left on each call, so it slows as it nears: from x 0 towards 150
// it goes to 10, then to about 19.3.
void Ship::steerTowards(engine::Point target, float middleY, float highest) {
    x += (target.x - x) * kSteering;
    y += (target.y - y) * kSteering;
    // The lower of the two limits wins: with highest at 106 the range is -156 to 106. std::clamp
    // needs its bounds in order, so highest must not drop below -156, nor middleY below
    // kEndMargin.
    x = std::clamp(x, -kAcross, std::min(kAcross, highest));
    y = std::clamp(y, -(middleY - kEndMargin), middleY - kEndMargin);
}

void Ship::activatePowerup() {
    activePowerup_ = true;
    // Without this the first timer would cut the second pickup short: taken at 0 and at 4 seconds,
    // the big bullets last until 10, not 6.
    powerupTimer_.cancel();
    powerupTimer_ = after(kPowerupTime, [this] { activePowerup_ = false; });
}

void Ship::stopPowerup() {
    powerupTimer_.cancel();
    activePowerup_ = false;
}

void Ship::pausePowerup() {
    powerupTimer_.pause();
}

void Ship::resumePowerup() {
    powerupTimer_.resume();
}

void Ship::wreck() {
    if (auto* view = viewGroup_.get())
        view->rotation = kWreckTilt;
    // Negative x is the player's down. With no gravity on the body, it keeps sinking at this speed
    // until something sets another.
    body.setLinearVelocity(kSinking, 0);
}

void Ship::step() {
    ++frameCount;
    // An unset isOver counts as a run still going.
    if (!(isOver && isOver())) {
        const int every = activePowerup_ ? kBigEvery : kSmallEvery;
        // The count runs on when the power-up changes, so shots fall on multiples of the interval:
        // taken at frame 50, it gives its first big bullet at frame 60, and the next at 120.
        if (frameCount % every == 0)
            fire_(activePowerup_);
    }
    // Outside the check above, so the flame flickers on after the run is over, between 0.96 and
    // 1.04 of its length.
    const float angle = advancePhase(radiusVel_, scaleVel_);
    if (auto* flame = flame_.get())
        flame->xScale = 1 - kFlicker * std::sin(angle);
}

} // namespace game::game3
