/*
 * Gives a ball its body, its answers to contacts and its end in the water. The field is turned, so
 * positive x is up and y is sideways. In flight, onContact() passes the float to onFloat() and
 * scrolling objects to their own onHit(). onSink() ends the flight once and starts the frame
 * listener, which runs splash() until the ball removes itself and has the scene check for the end.
 * isHitten separates the two phases.
 */
#include "game/minigames/game1/Game1Ball.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/minigames/game1/Game1Objects.h"
#include "game/minigames/game1/Game1Scene.h"

#include <algorithm>
#include <cmath>

namespace game::game1 {
namespace {

// The mask below, 94, is 2 + 4 + 8 + 16 + 64. It leaves out this category, so balls don't ask to
// collide with one another.
constexpr std::uint16_t kBallCategory = 1;
// Walls, water, float and the scrolling objects.
constexpr std::uint16_t kBallMask = 94;
constexpr float kDensity = 0.1f;
constexpr float kSide = 32;
constexpr float kDropSide = 7;

// The float's throw: the harder the fall, the higher it goes; off centre, the more it goes sideways.
constexpr float kThrow = 1.05f;
// A fall at 300 doubles the throw: 1.05 * (1 + 1) = 2.1. A ball at rest gets 1.05, and one rising
// at 300 gets nothing upward.
constexpr float kFallReference = 300;
constexpr float kSideThrow = 0.007f;

// Sinking: the ball keeps a little of its speed and no weight.
constexpr float kSinkAcross = 0.15f;
constexpr float kSinkAlong = 0.1f;

constexpr float kDropShrink = 0.015f;
constexpr float kDropSmallest = 0.001f;
constexpr float kDropDrag = 0.98f;
constexpr float kDropFall = 0.05f;

// The match is on the exact node name. An object whose name isn't listed gets the knock sound from
// onContact() and no onHit().
bool isScrollingKind(const std::string& name) {
    for (const char* kind : {"smallBrick", "bigBrick", "bird", "coin", "powerup", "diamond"})
        if (name == kind)
            return true;
    return false;
}

} // namespace

Game1Ball::Game1Ball(engine::Runtime& runtime, Game1Scene& scene, engine::PhysicsWorld& world, float atX,
                     float atY)
    : Group(runtime), scene_(scene), splashing_(*this, [this] { splash(); }) {
    name = "ball";
    setPosition(atX, atY);
    rotation = 90;
    // Added before the ball's picture, so the drops lie behind it.
    auto& dropsGroup = add<engine::Group>();
    for (int i = 1; i <= int(drops_.size()); ++i) {
        auto& drop = drops_[std::size_t(i - 1)];
        auto& image = dropsGroup.add<engine::Image>(scene.picture("drop"), kDropSide, kDropSide);
        image.setScale(float(runtime.randomInt(70, 100)) / 100);
        drop.image = image;
        // The four drops fan out around 1.5, 0.5, -0.5 and -1.5, each off by up to 0.5, so they
        // keep their order from side to side.
        drop.sideways = 2.5f - float(i) + float(runtime.randomInt(-5, 5)) / 10;
        drop.upward = float(runtime.randomInt(25, 30)) / 10;
    }
    add<engine::Image>(scene.picture("ball"), kSide, kSide);
    // Without bounce, the rebound from the float comes from onFloat() alone. The fixed rotation
    // keeps the drops' upward direction pointing up the field.
    body = world.addBody(*this, {.type = engine::BodyType::Dynamic,
                                 .shapes = {engine::Shape::circle(Game1Scene::kBallRadius)},
                                 .density = kDensity,
                                 .friction = 0,
                                 .bounce = 0,
                                 .category = kBallCategory,
                                 .mask = kBallMask,
                                 .isBullet = true,
                                 .fixedRotation = true});
    body.onCollision([this](const engine::Contact& contact) { onContact(contact); });
}

void Game1Ball::onContact(const engine::Contact& contact) {
    if (contact.phase != engine::Contact::Phase::Began)
        return;
    auto* other = contact.otherNode();
    if (!other)
        return;
    if (other->name == "float") {
        if (!isHitten)
            onFloat(*other);
        return;
    }
    if (isScrollingKind(other->name)) {
        // An object out of play is passed over silently: the branch returns whether or not it was
        // hit.
        if (auto* object = dynamic_cast<Game1Object*>(other); object && object->inPlay())
            object->onHit();
        return;
    }
    scene_.playSound("coconut");
}

// Inside the report, with the speed the ball came in at: both bodies are dead, so this is the rebound.
void Game1Ball::onFloat(const engine::Node& floatNode) {
    scene_.playSound("coconut");
    const float fall = body.getLinearVelocity().x;
    body.applyLinearImpulse(kThrow * (1 - fall / kFallReference), kSideThrow * (y - floatNode.y));
}

void Game1Ball::onSink() {
    if (isHitten)
        return;
    scene_.playSound("watersplash");
    isHitten = true;
    body.setSensor(true);
    splashing_.start();
    // Read before it is overwritten. The sign of x is forced downward, so a ball rising at 200
    // also sinks, at 30; with no gravity left, that speed doesn't build up.
    const auto speed = body.getLinearVelocity();
    body.setLinearVelocity(-std::abs(speed.x) * kSinkAcross, speed.y * kSinkAlong);
    body.setGravityScale(0);
    scene_.onBallSunk();
}

void Game1Ball::splash() {
    ++frameCount;
    for (auto& drop : drops_) {
        auto* image = drop.image.get();
        if (!image)
            continue;
        image->x += drop.sideways;
        image->y -= drop.upward;
        // The floor keeps the scale above zero: a drop starting at 0.7 reaches it after about 47
        // frames, well before the splash ends.
        image->setScale(std::max(image->xScale - kDropShrink, kDropSmallest));
        drop.sideways *= kDropDrag;
        drop.upward -= kDropFall;
    }
    // The count rises first, so 120 calls pass here and the 121st ends the splash.
    if (frameCount <= kSplashFrames)
        return;
    // The listener stops first, so splash() can't run again for a removed ball. The scene checks
    // last, when this ball has left its parent.
    splashing_.stop();
    removeSelf();
    scene_.checkEnd();
}

} // namespace game::game1
