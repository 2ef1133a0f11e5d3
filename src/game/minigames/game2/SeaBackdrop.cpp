/*
 * Builds the sea as layers from back to front and drifts some of them toward negative y, one small
 * move per step call. Nearer layers move faster, which gives the depth. Rocks wrap one by one,
 * while the coral moves as a single group; the water, the deep rock and the sunbeams stay still.
 */
#include "game/minigames/game2/SeaBackdrop.h"

#include "engine/Runtime.h"

namespace game::game2 {
namespace {

constexpr float kRockWidth = 322;
constexpr float kRockHeight = 380;
/// A rock that has drifted past here comes back on the other side.
constexpr float kRockGone = -450;
constexpr float kRockBack = 450;
constexpr float kFarDrift = 0.2f;
constexpr float kNearDrift = 0.4f;

constexpr float kCoralDrift = 0.7f;
/// The coral strip repeats every this much, so the group jumps back by exactly one repeat.
constexpr float kCoralRepeat = 390;

} // namespace

void SeaBackdrop::build(engine::Group& group, const FrameOf& frame) {
    auto& run = group.runtime();
    const auto turned = [&run] { return float(run.randomInt(80, 100)); };
    const auto between = [&run](int low, int high) { return float(run.randomInt(low, high)); };

    auto& sea = group.add<engine::Image>(frame("background"), 568, 384);
    sea.rotation = 90;

    auto& deep = group.add<engine::Image>(frame("rocks"), kRockWidth, kRockHeight);
    deep.setScale(1.5f);
    deep.setFillColor(0, 0.27f, 0.39f);
    deep.alpha = 0.25f;
    deep.rotation = turned();
    deep.setPosition(between(-350, -240), between(100, 200));

    // Handles from an earlier build are dropped, so step only moves the rocks made here.
    rocks_.clear();
    auto& far = group.add<engine::Group>();
    far.x = -150;
    // Each rock draws its place from its own band along y, which keeps the three spread out
    // however the draws fall.
    for (const auto& [low, high] : {std::pair{-120, 100}, {200, 400}, {500, 600}}) {
        auto& rock = far.add<engine::Image>(frame("rocks"), kRockWidth, kRockHeight);
        rock.rotation = turned();
        rock.setPosition(between(-100, 40), between(low, high));
        rocks_.push_back({rock, kFarDrift});
    }
    for (const auto& [low, high] : {std::pair{-100, 50}, {300, 350}}) {
        auto& rock = group.add<engine::Image>(frame("rocks"), kRockWidth, kRockHeight);
        rock.rotation = turned();
        rock.setPosition(between(-100, 0), between(low, high));
        rocks_.push_back({rock, kNearDrift});
    }

    auto& corals = group.add<engine::Group>();
    corals.x = -160;
    // The strips lie 390 apart and are 398 long, so neighbours overlap by 8 and show no gap.
    for (float along : {720.f, 330.f, -60.f}) {
        auto& coral = corals.add<engine::Image>(frame("coral"), 398, 67);
        coral.rotation = 90;
        coral.y = along;
    }
    corals_ = corals;

    for (const auto& [x, y] : {std::pair{-20.f, 200.f}, {50.f, -200.f}}) {
        auto& beam = group.add<engine::Image>(frame("sunbean"), 174, 455);
        beam.rotation = 122;
        beam.setPosition(x, y);
        beam.alpha = between(20, 40) / 100;
    }
}

void SeaBackdrop::step() {
    for (auto& rock : rocks_) {
        auto* image = rock.image.get();
        if (!image)
            continue;
        image->y -= rock.speed;
        // A full crossing is 900 points: about 4500 steps for a far rock and 2250 for a near one.
        if (image->y < kRockGone)
            image->y = kRockBack;
    }
    if (auto* corals = corals_.get()) {
        corals->y -= kCoralDrift;
        // At -390 the strips from 720 and 330 stand where those from 330 and -60 began, so the
        // jump to 0 shows the same picture. It comes on the 558th step.
        if (corals->y < -kCoralRepeat)
            corals->y = 0;
    }
}

} // namespace game::game2
