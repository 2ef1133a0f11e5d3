// A ball of minigame 1: a coconut-brown ball with four water drops hidden behind it. Thrown back by the
// float, it knocks whatever scrolls by; in the water it sinks, the drops splash up, and once they have
// settled the ball is gone.
#pragma once

#include "engine/display/Group.h"
#include "engine/motion/Timers.h"
#include "engine/physics/Body.h"

#include <array>

namespace engine {
class Image;
class PhysicsWorld;
} // namespace engine

namespace game {
class Game1Scene;
} // namespace game

namespace game::game1 {

class Game1Ball : public engine::Group {
public:
    static constexpr int kSplashFrames = 120;

    Game1Ball(engine::Runtime& runtime, Game1Scene& scene, engine::PhysicsWorld& world, float atX, float atY);

    /// Reached the water: it stops bouncing, drifts down and splashes. Once a ball.
    void onSink();
    /// Sunk: its splash is under way or done.
    bool isHitten = false;
    int frameCount = 0;
    engine::Body body;

private:
    struct Drop {
        engine::Handle<engine::Image> image;
        float sideways = 0;
        float upward = 0;
    };
    void onContact(const engine::Contact& contact);
    void onFloat(const engine::Node& floatNode);
    void splash();

    Game1Scene& scene_;
    std::array<Drop, 4> drops_;
    engine::FrameListener splashing_;
};

} // namespace game::game1
