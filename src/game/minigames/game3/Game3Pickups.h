// What the ship flies over to take: coins, diamonds that burst into a fountain of coins, and the power-up
// that turns the gun to big bullets for a while.
#pragma once

#include "game/minigames/game3/Game3Object.h"
#include "game/minigames/runner/Particles.h"

namespace game::game3 {

class Coin : public Game3Object {
public:
    static constexpr const char* kName = "coin";

    Coin(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    /// Pays a coin; touched again while it fades, it pays again.
    void onHit(std::string_view hitter = {}) override;

protected:
    void step() override;

private:
    engine::Handle<engine::Image> bigShine_;
    engine::Handle<engine::Image> smallShine_;
    engine::Handle<engine::Image> coin_;
};

/// The glowing disc under a diamond or a power-up, and its turning ring.
class PulsingPickup : public Game3Object {
public:
    PulsingPickup(engine::Runtime& runtime, Game3Field& field, std::string kind);

protected:
    /// Whole, opaque and still again, the disc, the picture and the ring with it.
    void resetBadge();
    void pulse();
    /// The ring grows and fades; the pickup takes nothing more.
    void spendRing(engine::Duration time);

    engine::Handle<engine::Image> background_;
    engine::Handle<engine::Image> picture_;
    engine::Handle<engine::Image> ring_;

private:
    float radiusVel_ = 1;
};

class Diamond : public PulsingPickup {
public:
    static constexpr const char* kName = "diamond";

    Diamond(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    /// Pays five coins, once.
    void onHit(std::string_view hitter = {}) override;

protected:
    void step() override;

private:
    CoinFountain fountain_;
};

class PowerUp : public PulsingPickup {
public:
    static constexpr const char* kName = "powerup";

    PowerUp(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    /// Taken once; the ship then fires big bullets.
    void onHit(std::string_view hitter = {}) override;

protected:
    void step() override;
};

} // namespace game::game3
