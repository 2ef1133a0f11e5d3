// What every thing that scrolls past the submarine shares: it stands upright in the turned field, knows
// the scene it swims in, and reacts when the submarine touches it. Each kind adds its pictures, its idle
// animation and its hit effect.
#pragma once

#include "game/minigames/runner/RunnerObject.h"

#include <numbers>

namespace game {
class Game2Scene;
} // namespace game

namespace game::game2 {

class SeaObject : public RunnerObject {
public:
    /// The objects' category, and what they meet: the two sensors and the submarine.
    static constexpr std::uint16_t kCategory = 8;
    static constexpr std::uint16_t kMask = 5;

    SeaObject(engine::Runtime& runtime, Game2Scene& scene, std::string kind, std::string objectColor = {});

    /// The submarine touched it; a second touch of something already hit does nothing.
    virtual void onHit() = 0;

protected:
    /// A kinematic sensor of this shape, switched off until the object is placed.
    void makeBody(const engine::Shape& shape);

    Game2Scene& scene_;
};

/// A phase that grows by a step every frame and starts again from 0 once past 4.02: a quarter turn a unit.
class Phase {
public:
    explicit Phase(float start = 0, float step = 0) : value_(start), step_(step) {}
    float angle() const { return value_ * std::numbers::pi_v<float> / 2; }
    void advance() {
        value_ += step_;
        if (value_ > 4.02f)
            value_ = 0;
    }
    void set(float value) { value_ = value; }

private:
    float value_;
    float step_;
};

} // namespace game::game2
