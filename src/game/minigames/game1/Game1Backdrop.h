// The seaside behind minigame 1, in layers that drift at their own pace: the sky, a breathing sun, clouds,
// far mountains, houses on the shore (the smaller, the farther and paler) and the sea. Each strip is laid
// twice end to end so that it scrolls without a seam; mountains and houses come round again at random.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

#include <array>

namespace game {
class Game1Scene;
} // namespace game

namespace game::game1 {

class Game1Backdrop {
public:
    /// Builds the layers into `view`, behind the play field, at the screen's centre.
    Game1Backdrop(Game1Scene& scene, engine::Group& view, float middleX, float middleY);

    /// One frame of drift.
    void step();
    /// Before another run: the strips and the shore shift, so that no two runs look the same.
    void reshuffle();

    engine::Group& group() const { return *group_; }
    engine::Group& clouds() const { return *clouds_; }
    engine::Group& water() const { return *water_; }
    engine::Image& sun() const { return *sun_; }

private:
    struct Drifter {
        engine::Handle<engine::Image> image;
        float speed = 0;
    };
    int randomInt(int low, int high) const;
    float randomScale(int low, int high) const { return float(randomInt(low, high)) / 100; }
    void buildMountains(engine::Group& group);
    void buildHouses(engine::Group& group);

    Game1Scene& scene_;
    engine::Handle<engine::Group> group_;
    engine::Handle<engine::Image> sun_;
    engine::Handle<engine::Group> clouds_;
    engine::Handle<engine::Group> water_;
    std::array<Drifter, 3> mountains_;
    std::array<Drifter, 3> houses_;
    float sunRadiusVel_ = 1;
    float sunVel_ = 0.06f;
};

} // namespace game::game1
