/*
 * Lays out a scrolling cave from a wall and four layers of rocks and lava, then moves the layers
 * frame by frame. build() places each picture several times, one kRepeat apart, and scroll()
 * relies on that spacing to jump a layer back unseen. Layer 0 stays still; the others drift by
 * their entry in kDrift. Positions are given as a height along x and a distance along y, because
 * the pictures stand turned by 90 degrees.
 */
#include "game/minigames/game3/Game3Backdrop.h"

#include "engine/display/Shapes.h"

namespace game::game3 {
namespace {

constexpr float kUpright = 90;
/// A drifting layer that has gone this far jumps back by one repeat: its copies make the strip endless.
constexpr float kWrapBelow = -852;

struct RockLook {
    const char* frame;
    float width;
    float height;
};
constexpr RockLook kRock1{"rock1", 216, 205};
constexpr RockLook kRock2{"rock2", 188, 211};
constexpr RockLook kRock3{"rock3", 161, 146};

} // namespace

void Game3Backdrop::build(engine::Group& parent, engine::Point centre, float middleX, float middleY,
                          const Frame& frame, const Random& random) {
    auto& backdrop = parent.add<engine::Group>();
    backdrop.setPosition(centre.x, centre.y);
    auto& wall = backdrop.add<engine::Image>(frame("background"), 568, 384);
    wall.rotation = kUpright;
    for (int i = 0; i < 4; ++i) {
        auto& layer = backdrop.add<engine::Group>();
        // The shift by -middleX puts height 0 at the edge of the content, so heights below count
        // up from there.
        layer.setPosition(-middleX, i == 0 ? 0 : -middleY);
        layers_[std::size_t(i)] = layer;
    }

    // A rock hangs from its height by the top edge of its upright picture; `copies` more follow it.
    const auto rock = [&](engine::Group& layer, const RockLook& look, float height, float along, float scale,
                          float turn, int copies, bool mirrored = false) {
        // The bound is inclusive: with two copies, a rock at 50 also stands at 618 and 1186.
        for (int copy = 0; copy <= copies; ++copy) {
            auto& image = layer.add<engine::Image>(frame(look.frame), look.width, look.height);
            image.setAnchor(0.5f, 0);
            image.setPosition(height, along + kRepeat * float(copy));
            image.rotation = kUpright + turn;
            image.setScale(scale);
            // Mirroring comes after setScale(), which would otherwise overwrite the negative
            // width.
            if (mirrored)
                image.xScale = -image.xScale;
        }
    };
    const auto lava = [&](engine::Group& layer, const char* name, float depth, float height, int strips) {
        for (int i = 0; i < strips; ++i) {
            auto& strip = layer.add<engine::Image>(frame(name), 568, depth);
            strip.rotation = kUpright;
            // The strip is placed by its middle, so callers pass half the depth as height: 276
            // deep at 138 covers 0 to 276.
            strip.setPosition(height, kRepeat * float(i));
        }
    };
    const auto percent = [&](int low, int high) { return float(random(low, high)) / 100; };
    const auto between = [&](float low, float high) { return float(random(int(low), int(high))); };
    // The pair always holds two different rocks; only their order is random.
    const auto twoRocks = [&]() -> std::array<RockLook, 2> {
        if (random(0, 1) == 0)
            return {kRock1, kRock2};
        return {kRock2, kRock1};
    };

    // The still layer at the back: two faint rocks and a wide river.
    auto& far = layer(0);
    const auto farRocks = twoRocks();
    rock(far, farRocks[0], between(260, 340), between(-middleY, -50), percent(100, 120), between(-5, 5), 1);
    rock(far, farRocks[1], between(260, 340), between(50, middleY), percent(100, 120), between(-5, 5), 1);
    // Runs before the lava is added, so only the rocks turn faint and the river keeps its full
    // alpha.
    for (int i = 0; i < far.numChildren(); ++i)
        far.child(i).alpha = 0.6f;
    lava(far, "lava1", 276, 138, 2);

    auto& middle = layer(1);
    const std::array<RockLook, 3> looks{kRock1, kRock2, kRock3};
    // The three rocks are spread around -220, 0 and 220, each moved by up to 40 either way.
    for (int i = 1; i <= 3; ++i) {
        const auto& look = looks[std::size_t(random(0, 2))];
        // This compares pointers, not text; it works because the entries of looks are copies of
        // the constants and keep their pointers.
        const bool small = look.frame == kRock3.frame;
        rock(middle, look, small ? between(150, 200) : between(180, 220),
             float(i - 2) * 220 + between(-40, 40), percent(100, 130), between(-20, 20), 2);
    }
    lava(middle, "lava2", 150, 75, 3);

    auto& near = layer(2);
    rock(near, kRock3, between(80, 160), between(-middleY, 0), percent(90, 140), between(-15, 15), 2,
         random(0, 1) == 1);
    rock(near, kRock3, between(80, 160), between(0, middleY), percent(90, 140), between(-15, 15), 2,
         random(0, 1) == 1);
    lava(near, "lava3", 104, 52, 3);

    // The nearest rocks stand dark against the glow.
    auto& nearest = layer(3);
    const auto nearRocks = twoRocks();
    rock(nearest, nearRocks[0], between(10, 60), between(-middleY, -50), percent(100, 120), between(-5, 5),
         2);
    rock(nearest, nearRocks[1], between(10, 60), between(50, middleY), percent(100, 120), between(-5, 5), 2);
    // This layer has no lava, so the tint reaches rocks only.
    for (int i = 0; i < nearest.numChildren(); ++i)
        if (auto* image = dynamic_cast<engine::Image*>(&nearest.child(i)))
            image->fill = engine::Color::rgb(0.5f, 0.37f, 0.55f);
}

void Game3Backdrop::scroll() {
    // Starts at 1 because the back layer has a drift of 0.
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        auto* layer = layers_[i].get();
        // The handle is empty if build() has not run or the layer is gone.
        if (!layer)
            continue;
        layer->y -= kDrift[i];
        // A jump of exactly one repeat lands on the same picture: -852.1 becomes -284.1. At 0.3 a
        // frame, the nearest layer drifts one repeat in about 1893 frames.
        if (layer->y < kWrapBelow)
            layer->y += kRepeat;
    }
}

} // namespace game::game3
