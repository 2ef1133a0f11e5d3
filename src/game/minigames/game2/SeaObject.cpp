/*
 * Sets up what sea objects have in common: the upright turn, the scene reference and a sensor
 * body.
 */
#include "game/minigames/game2/SeaObject.h"

#include "game/minigames/game2/Game2Scene.h"

namespace game::game2 {
namespace {

constexpr float kUpright = 90;

} // namespace

SeaObject::SeaObject(engine::Runtime& runtime, Game2Scene& scene, std::string kind, std::string objectColor)
    : RunnerObject(runtime, std::move(kind), std::move(objectColor)), scene_(scene) {
    rotation = kUpright;
}

void SeaObject::makeBody(const engine::Shape& shape) {
    // The mask 5 is 4 + 1, and 4 is the submarine's category; the submarine's mask 10 contains 8
    // in turn, so each side accepts the other.
    body = scene_.physics().addBody(*this, {.type = engine::BodyType::Kinematic,
                                            .shapes = {shape},
                                            .isSensor = true,
                                            .category = kCategory,
                                            .mask = kMask});
}

} // namespace game::game2
