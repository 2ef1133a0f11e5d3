/*
 * Builds a seaside turned by 90 degrees, so that x is height in the picture and y runs along the
 * shore, then moves it a frame at a time. The constructor adds the layers from back to front and
 * keeps handles to the moving ones; step() drifts them toward smaller y and brings them back once
 * they pass their limits. reshuffle() only shifts what is already built. The random numbers come
 * from the scene's runtime.
 */
#include "game/minigames/game1/Game1Backdrop.h"

#include "engine/Runtime.h"
#include "engine/display/Filter.h"
#include "game/minigames/game1/Game1Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::game1 {
namespace {

// The sun's phase counts quarter turns, so 4 makes one full turn. The limit lies just above 4: the
// reset to 0 then lands where the cosine is nearly the same, and the sun doesn't jump.
constexpr float kPhaseWrap = 4.02f;
constexpr float kCloudLoop = 830;
constexpr float kWaterLoop = 568;
constexpr float kShoreLoop = 380;
constexpr float kCloudDrift = 0.1f;
constexpr float kWaterDrift = 0.3f;
constexpr float kMountainDrift = 0.05f;
constexpr float kHouseDrift = 0.08f;

std::array<int, 3> shuffled(engine::Runtime& runtime) {
    std::array<int, 3> order{1, 2, 3};
    std::shuffle(order.begin(), order.end(), runtime.random());
    return order;
}

} // namespace

Game1Backdrop::Game1Backdrop(Game1Scene& scene, engine::Group& view, float middleX, float middleY)
    : scene_(scene) {
    auto& group = view.add<engine::Group>();
    group.name = "gameBackgroundGroup";
    group.setPosition(middleX, middleY);
    group_ = group;

    group.add<engine::Image>(scene.picture("sky"), 568, 384).rotation = 90;
    auto& sun = group.add<engine::Image>(scene.picture("sun"), 164, 164);
    sun.setPosition(110, 124);
    sun_ = sun;

    auto& clouds = group.add<engine::Group>();
    clouds.x = 70;
    // The second strip lies one loop length after the first, the same length step() tests. When
    // the group passes -830, the second strip stands where the first began, and going back to 0
    // swaps them. Spacing and loop must change together.
    for (float y : {0.f, kCloudLoop}) {
        auto& strip = clouds.add<engine::Image>(scene.picture("clouds"), 811, 245);
        strip.rotation = 90;
        strip.y = y;
    }
    clouds_ = clouds;

    buildMountains(group);
    buildHouses(group);

    auto& water = group.add<engine::Group>();
    water.x = -136;
    for (float y : {0.f, kWaterLoop}) {
        auto& strip = water.add<engine::Image>(scene.picture("water"), 568, 112);
        strip.rotation = 90;
        strip.y = y;
    }
    water_ = water;
}

void Game1Backdrop::buildMountains(engine::Group& group) {
    constexpr std::array<std::pair<float, float>, 3> kSizes{{{176, 54}, {246, 128}, {177, 97}}};
    constexpr std::array<float, 3> kPlaces{-100, 150, 400};
    auto& range = group.add<engine::Group>();
    range.x = -96;
    const auto order = shuffled(scene_.runtime());
    for (std::size_t i = 0; i < 3; ++i) {
        const int n = order[i];
        // Sizes belong to pictures and places to slots: with the order {3, 1, 2}, the first slot,
        // at -100, gets mountain3 at 177 by 97.
        const auto [width, height] = kSizes[std::size_t(n - 1)];
        auto& mountain =
            range.add<engine::Image>(scene_.picture("mountain" + std::to_string(n)), width, height);
        mountain.rotation = 90;
        // Standing on its base: the base lies toward the sea.
        mountain.setAnchor(0.5f, 1);
        mountain.y = kPlaces[i] + float(randomInt(-100, 100));
        mountain.setScale(randomScale(50, 100));
        mountains_[i] = {mountain, kMountainDrift};
    }
}

void Game1Backdrop::buildHouses(engine::Group& group) {
    // Percentages that grow with the slot, as the drift does: slot 0 gives 0.4 to 0.6 at 0.08 a
    // frame, slot 2 gives 1.0 to 1.3 at 0.24, so nearer houses pass faster.
    constexpr std::array<std::pair<int, int>, 3> kScales{{{40, 60}, {70, 90}, {100, 130}}};
    auto& shore = group.add<engine::Group>();
    const auto order = shuffled(scene_.runtime());
    for (std::size_t i = 0; i < 3; ++i) {
        const float s = randomScale(kScales[i].first, kScales[i].second);
        auto& house =
            shore.add<engine::Image>(scene_.picture("house" + std::to_string(order[i])), 120.9f, 256);
        house.setAnchor(0.5f, 1);
        house.setScale(s);
        // Larger houses stand lower: a scale of 0.5 gives -106, 1.25 gives -118.
        house.x = -98 - 16 * s;
        house.y = float(randomInt(-100, 700));
        house.rotation = float(randomInt(83, 97));
        // The smaller ones stand farther off, paler in the haze.
        house.filter = engine::ColorMatrix::monotone(engine::Color::white(), std::max(0.f, 1 - s));
        houses_[i] = {house, kHouseDrift * float(i + 1)};
    }
}

int Game1Backdrop::randomInt(int low, int high) const {
    return scene_.runtime().randomInt(low, high);
}

void Game1Backdrop::step() {
    const float angle = sunRadiusVel_ * float(std::numbers::pi) / 2;
    sunRadiusVel_ += sunVel_;
    if (sunRadiusVel_ > kPhaseWrap)
        sunRadiusVel_ = 0;
    sun_->xScale = 1 + 0.03f * std::cos(angle);
    // The two scales add up to 2, so the sun widens as much as it flattens: 1.03 goes with 0.97.
    sun_->yScale = 2 - sun_->xScale;

    clouds_->y -= kCloudDrift;
    if (clouds_->y < -kCloudLoop)
        clouds_->y = 0;
    water_->y -= kWaterDrift;
    if (water_->y < -kWaterLoop)
        water_->y = 0;

    for (auto& mountain : mountains_) {
        auto& image = *mountain.image;
        image.y -= mountain.speed;
        if (image.y < -kShoreLoop) {
            image.y = kShoreLoop + float(randomInt(-50, 50));
            image.setScale(randomScale(50, 100));
        }
    }
    for (auto& house : houses_) {
        auto& image = *house.image;
        image.y -= house.speed;
        if (image.y < -kShoreLoop) {
            image.y = kShoreLoop;
            // Only the tilt is drawn again. The scale stays, because the house's height, haze and
            // drift were matched to it in buildHouses().
            image.rotation = float(randomInt(83, 97));
        }
    }
}

void Game1Backdrop::reshuffle() {
    clouds_->y = float(randomInt(-300, -1));
    for (std::size_t i = 0; i < 3; ++i) {
        // One draw moves both layers, in opposite directions: 200 shifts the mountain by 50 and
        // the house by -200. No limit is checked here; whatever lands below -380 comes round in
        // the next step().
        const float d = float(randomInt(-300, 300));
        mountains_[i].image->y += d / 4;
        houses_[i].image->y -= d;
    }
}

} // namespace game::game1
