// The six kinds of things that scroll through minigame 1 and what a ball does to each: small bricks in
// coloured groups whose clearing is a combo, big bricks that take three knocks, birds that drop a poop
// on the float, coins, diamonds worth five coins, and the badge that brings more balls.
#pragma once

#include "game/minigames/runner/Particles.h"
#include "game/minigames/runner/RunnerObject.h"

#include <array>
#include <string>

namespace engine {
class Image;
} // namespace engine

namespace game {
class Game1Scene;
} // namespace game

namespace game::game1 {

/// What the six kinds share: the game's art turned with the field, a kinematic body, and hit effects
/// that end when the object is parked.
class Game1Object : public RunnerObject {
public:
    Game1Object(engine::Runtime& runtime, Game1Scene& scene, std::string kind, std::string color = {});

    /// The ball's contact with it began.
    virtual void onHit() = 0;
    void parked() override;

protected:
    engine::Image& addImage(engine::Group& parent, std::string_view frame, float side);
    engine::Image& addImage(engine::Group& parent, std::string_view frame, float width, float height);
    engine::Image& addCommonImage(engine::Group& parent, std::string_view frame, float side);
    /// Called with the object built: its body, solid or a sensor.
    void makeBody(engine::Shape shape, float bounce, bool sensor);
    /// A phase that grows by `step` each frame and wraps past a little over a full turn; the angle it
    /// stood at, in radians.
    static float advancePhase(float& phase, float step);
    /// The effects that run on the object's parts end with the placement they belong to.
    virtual void cancelEffects() {}

    Game1Scene& scene_;
};

/// Builds one object of a kind for the pool.
Game1Object& buildGame1Object(Game1Scene& scene, engine::Group& parking, const std::string& kind,
                              const std::string& color);

/// A fragment of a broken piece: where it flies.
struct Fragment {
    engine::Handle<engine::Image> image;
    float dx = 0;
    float dy = 0;
};

class SmallBrick : public Game1Object {
public:
    SmallBrick(engine::Runtime& runtime, Game1Scene& scene, const std::string& color);
    void reset() override;
    void onHit() override;

protected:
    void step() override;
    void cancelEffects() override;

private:
    Burst burst_;
    engine::Handle<engine::Image> image_;
};

class BigBrick : public Game1Object {
public:
    BigBrick(engine::Runtime& runtime, Game1Scene& scene);
    void reset() override;
    void onHit() override;
    /// The colours of its three layers, biggest first, drawn once.
    std::array<std::string, 3> colors;
    bool broken() const { return numHits <= 0; }

protected:
    void step() override;
    void cancelEffects() override;

private:
    void countHit();
    std::array<Fragment, 8> fragments_;
    std::array<engine::Handle<engine::Image>, 3> layers_;
    float fragmentScale_ = 1;
    engine::TweenHandle tweener_;
};

class Bird : public Game1Object {
public:
    Bird(engine::Runtime& runtime, Game1Scene& scene);
    void reset() override;
    void onHit() override;
    bool isAngry = false;

protected:
    void step() override;
    void cancelEffects() override;

private:
    void calmDown();
    engine::Handle<engine::Group> backWing_, frontWing_;
    engine::Handle<engine::Image> body_, angry_;
    float wingPhase_ = 1;
};

class Coin : public Game1Object {
public:
    Coin(engine::Runtime& runtime, Game1Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override;
    void cancelEffects() override;

private:
    engine::Handle<engine::Image> shine_, shine2_, coin_;
};

/// The diamond and the extra-ball badge pulse alike.
class Badge : public Game1Object {
public:
    using Game1Object::Game1Object;

protected:
    void build(std::string_view middleFrame, bool middleFromGameSheet);
    void pulse();
    void cancelEffects() override;
    engine::Handle<engine::Image> background_, middle_, frame_;
    float pulsePhase_ = 1;
};

class Diamond : public Badge {
public:
    Diamond(engine::Runtime& runtime, Game1Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override;
    void cancelEffects() override;

private:
    CoinFountain fountain_;
};

class PowerUp : public Badge {
public:
    PowerUp(engine::Runtime& runtime, Game1Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override { pulse(); }

private:
    void releaseBalls();
};

} // namespace game::game1
