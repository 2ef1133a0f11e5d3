// The creatures of the lava cave: flies that doze until a bullet wakes them and then chase the ship, and
// dragons that swing up and down through the cave, count every hit and are never destroyed.
#pragma once

#include "game/minigames/game3/Game3Object.h"
#include "game/minigames/runner/Particles.h"

namespace game::game3 {

class Fly : public Game3Object {
public:
    static constexpr const char* kName = "smallEnemy";
    /// Small bullets that an awake fly takes to die.
    static constexpr int kHits = 5;

    Fly(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    void onHit(std::string_view hitter) override;
    bool isAwake() const { return isHitten && numHits >= 1; }
    bool isDying() const { return isHitten && numHits < 1; }

protected:
    void step() override;

private:
    void wake();
    void burstOpen();

    Burst burst_;
    engine::Handle<engine::Group> awake_;
    engine::Handle<engine::Image> leftWing_;
    engine::Handle<engine::Image> rightWing_;
    engine::Handle<engine::Image> sleeping_;
    float radiusVel_ = 1;
};

class Dragon : public Game3Object {
public:
    static constexpr const char* kName = "bigEnemy";

    Dragon(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    /// Every hit counts, whatever hit it; the dragon stays.
    void onHit(std::string_view hitter) override;

protected:
    void step() override;

private:
    engine::Handle<engine::Image> body_;
    engine::Handle<engine::Image> wing_;
    float radiusVel_ = 1;
    float wingRadiusVel_ = 1;
    float roundRadius_ = 1;
};

} // namespace game::game3
