// The pet's submarine: a round little boat with a glass dome over the pet and a propeller underneath that
// lifts it while the player holds a finger down. It carries the shield's halo and, after a crash, a
// cracked glass.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "engine/physics/Body.h"
#include "game/pet/Stage.h"

#include <functional>

namespace game::game2 {

class Submarine : public engine::Group {
public:
    static constexpr float kRadius = 32;
    static constexpr std::uint16_t kCategory = 4;
    /// It meets the objects, the surface and the sea bed.
    static constexpr std::uint16_t kMask = 10;
    /// Where it sits along the field, on the player's left.
    static constexpr float kPlaceY = -170;

    using FrameOf = std::function<engine::Picture(std::string_view)>;

    Submarine(engine::Runtime& runtime, FrameOf frame);

    /// Its pictures anew around `pet`, the pet's view for a minigame, upright with the glass whole.
    void buildView(engine::Group& pet, Stage age);

    /// The shield protects it for a while; a second pickup starts the whole cycle again.
    void activateShield();
    /// No shield, no halo, no timer left.
    void dropShield();
    void pauseShield();
    void resumeShield();

    /// The crash: cracked glass, tilted, sinking slowly.
    void showCrash();
    /// Back across the middle, upright, still and at full gravity.
    void backToStart();

    /// One frame of the propeller: it spins faster while lifting and slows down after.
    void spinPropeller(bool lifting);

    engine::Body body;
    bool isHitten = false;
    bool shieldActive = false;
    float helixScaleFactor = kSlowestSpin;
    int helixDir = 1;

    engine::TimerHandle shieldTimer1;
    engine::TimerHandle shieldTimer2;

    engine::Image& propeller() const { return *helixImg_; }
    engine::Image& halo() const { return *shieldImg_; }
    engine::Image& glass() const { return *glassImg_; }
    engine::Group& viewGroup() const { return *viewGroup_; }

private:
    static constexpr float kSlowestSpin = 0.05f;
    static constexpr float kFastestSpin = 0.25f;

    void blinkHalo(int step);

    FrameOf frame_;
    engine::Handle<engine::Group> viewGroup_;
    engine::Handle<engine::Image> submarineImg_;
    engine::Handle<engine::Image> glassImg_;
    engine::Handle<engine::Image> helixImg_;
    engine::Handle<engine::Image> shieldImg_;
};

} // namespace game::game2
