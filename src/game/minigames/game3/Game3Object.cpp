/*
 * Gives the cave's objects their common base: the upright rotation, the physics body and the phase
 * behind their swinging. A derived constructor adds its images and then calls one of the two body
 * makers, which also settles whether the object counts as an obstacle.
 */
#include "game/minigames/game3/Game3Object.h"

#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <numbers>

namespace game::game3 {
namespace {

// Just over the 4 units of a full turn, so the cosine is back near 1 when the phase restarts at 0
// and no jump shows.
constexpr float kPhaseWrap = 4.02f;
/// Everything of the cave is drawn upright in the player's landscape view.
constexpr float kUpright = 90;

} // namespace

// With phase 1 and step 0.06 it answers a quarter turn and leaves 1.06. Only the upper end is
// checked, so the step must be positive.
float advancePhase(float& phase, float step) {
    const float angle = phase * std::numbers::pi_v<float> / 2;
    phase += step;
    if (phase > kPhaseWrap)
        phase = 0;
    return angle;
}

Game3Object::Game3Object(engine::Runtime& runtime, Game3Field& field, std::string kind,
                         std::string objectColor)
    : RunnerObject(runtime, std::move(kind), std::move(objectColor)), field_(field) {
    rotation = kUpright;
}

void Game3Object::makeObstacleBody(const engine::Shape& shape) {
    using namespace game3bits;
    // This flag is what isObstacle() answers; makePickupBody() leaves it false.
    obstacle_ = true;
    body = field_.physics().addBody(*this, {.type = engine::BodyType::Kinematic,
                                            .shapes = {shape},
                                            .density = 1,
                                            .friction = 0,
                                            .bounce = 0.5f,
                                            .isSensor = true,
                                            .category = kObstacles,
                                            .mask = kExit | kEntry | kShip | kBullets});
}

void Game3Object::makePickupBody(const engine::Shape& shape) {
    using namespace game3bits;
    // The mask leaves out kBullets, which the obstacles' mask has, so shots do not touch pickups.
    body = field_.physics().addBody(*this, {.type = engine::BodyType::Kinematic,
                                            .shapes = {shape},
                                            .density = 1,
                                            .friction = 0,
                                            .bounce = 2,
                                            .isSensor = true,
                                            .category = kPickups,
                                            .mask = kExit | kEntry | kShip});
}

engine::Image& Game3Object::addImage(const engine::Picture& picture, float width, float height) {
    return add<engine::Image>(picture, width, height);
}

} // namespace game::game3
