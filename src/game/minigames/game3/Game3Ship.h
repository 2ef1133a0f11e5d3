// The pet's little ship and its gun: the ship eases after the finger, fires by itself to the right (small
// bullets three times a second, or a big piercing bullet once a second while a power-up lasts), and its
// flame flickers behind it. The bullets are pooled like everything else on the field.
#pragma once

#include "engine/motion/Timers.h"
#include "engine/physics/Body.h"
#include "game/minigames/game3/Game3Object.h"
#include "game/pet/Stage.h"

#include <functional>

namespace game::game3 {

class Bullet : public Game3Object {
public:
    static constexpr const char* kGenre = "bullet";
    static constexpr float kSpeed = 400;

    /// `big` makes the piercing kind.
    Bullet(engine::Runtime& runtime, Game3Field& field, bool big);

    bool isBig() const { return big_; }
    float radius() const;
    /// It met `target`: a small bullet stops at anything, a big one only at a stone.
    void onHit(std::string_view target) override;

private:
    bool big_;
};

class Ship : public engine::Group {
public:
    static constexpr engine::Point kStart{0, -170};
    static constexpr float kRadius = 24;
    /// How far the finger can take the ship across the field, and how close to its ends along it.
    static constexpr float kAcross = 156;
    static constexpr float kEndMargin = 20;
    static constexpr int kSmallEvery = 20;
    static constexpr int kBigEvery = 60;
    static constexpr auto kPowerupTime = std::chrono::milliseconds(6000);

    /// `fire` is asked for a bullet, big or small, when the gun is due.
    Ship(engine::Runtime& runtime, Game3Field& field, std::function<void(bool big)> fire);

    /// The ship as it is seen: flame, hull, the pet in its seat. `pet` is the pet's minigame view.
    void buildView(engine::Group& pet, Stage age);
    /// Back at the start, still and upright.
    void putBack();
    /// Eases one fifteenth of the way to `target`, staying inside the field.
    /// `highest` keeps the ship's centre below the top of the screen's bar.
    void steerTowards(engine::Point target, float middleY, float highest = kAcross);

    /// Big bullets for a while; a second pickup starts the while again.
    void activatePowerup();
    void stopPowerup();
    void pausePowerup();
    void resumePowerup();
    bool activePowerup() const { return activePowerup_; }

    /// The wreck: tilted, sinking slowly.
    void wreck();

    /// The per-frame step: the gun and the flame.
    void startStep() { stepper_.start(); }
    void stopStep() { stepper_.stop(); }
    bool stepping() const { return stepper_.running(); }

    engine::Body body;
    bool isHitten = false;
    /// Frames stepped since the scene was built; a new run does not start it again.
    int frameCount = 0;
    /// The turned group that holds the pictures.
    engine::Group& viewGroup() const { return *viewGroup_; }
    /// Holds its fire once the run is over.
    std::function<bool()> isOver;

private:
    void step();

    Game3Field& field_;
    std::function<void(bool)> fire_;
    engine::FrameListener stepper_;
    engine::Handle<engine::Group> viewGroup_;
    engine::Handle<engine::Image> flame_;
    engine::TimerHandle powerupTimer_;
    bool activePowerup_ = false;
    float radiusVel_ = 1;
    float scaleVel_ = 0.5f;
};

} // namespace game::game3
