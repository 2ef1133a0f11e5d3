// The good things in the sea: bubbles to pop, coins, diamonds that spill a fountain of coins, and the
// shield pickups that protect the submarine for a while.
#pragma once

#include "game/minigames/game2/SeaObject.h"
#include "game/minigames/runner/Particles.h"

namespace game::game2 {

/// Popped for score; popping the last of a combo group reveals what the group hides.
class SeaBubble : public SeaObject {
public:
    static constexpr float kSize = 32;
    SeaBubble(engine::Runtime& runtime, Game2Scene& scene, const std::string& colour);
    void reset() override;
    void onHit() override;

protected:
    void step() override;

private:
    engine::Handle<engine::Image> body_;
    Burst burst_;
    Phase wobble_;
};

class SeaCoin : public SeaObject {
public:
    SeaCoin(engine::Runtime& runtime, Game2Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override;

private:
    engine::Handle<engine::Image> bigShine_;
    engine::Handle<engine::Image> smallShine_;
    engine::Handle<engine::Image> coin_;
};

/// The glowing badge a diamond and a shield pickup share: a pulsing background and a turning ring.
class PulsingPickup : public SeaObject {
public:
    static constexpr float kSize = 60;
    using SeaObject::SeaObject;

protected:
    void buildBadge(const engine::Picture& middle);
    void resetBadge();
    void pulse();

    engine::Handle<engine::Image> background_;
    engine::Handle<engine::Image> middle_;
    engine::Handle<engine::Image> ring_;
    Phase pulse_{1, 0.08f};
};

/// Pays five coins and throws a fountain of them.
class SeaDiamond : public PulsingPickup {
public:
    SeaDiamond(engine::Runtime& runtime, Game2Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override;

private:
    CoinFountain fountain_;
    bool taken_ = false;
};

/// Turns the submarine's shield on; the scene does that before the pickup's own effect.
class ShieldPickup : public PulsingPickup {
public:
    ShieldPickup(engine::Runtime& runtime, Game2Scene& scene);
    void reset() override;
    void onHit() override;

protected:
    void step() override;
};

} // namespace game::game2
