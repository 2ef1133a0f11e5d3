// The little pictures that fly off a sideways game's objects: the burst of a popped brick or a blown-up
// hazard, and the fountain of coins a taken diamond throws.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {

/// Four parts that fly apart from the object's centre along the diagonals, slowing down and shrinking
/// as they go.
class Burst {
public:
    /// Four parts of `picture`, `size` points square, at the back of `object`.
    void build(engine::Group& object, const engine::Picture& picture, float size);
    /// Takes `part`, already on the object, as the next of the four.
    void add(engine::Image& part) { parts_[count_++] = part; }
    /// Back at the centre, opaque and full size; `spread` is how far each part moves in the first frame,
    /// along both axes.
    void reset(float spread);
    void show(bool shown);
    /// One frame of flight; false once it has faded (the first part below a fifth of its size).
    bool step();

private:
    static constexpr float kDrag = 0.91f;
    static constexpr float kGone = 0.2f;

    std::array<engine::Handle<engine::Image>, 4> parts_;
    std::array<engine::Point, 4> directions_{};
    std::size_t count_ = 0;
};

/// The coins a taken diamond throws up: each flies off its own way, turning, slowing sideways, fading
/// and shrinking as it falls back.
class CoinFountain {
public:
    struct Coin {
        engine::Handle<engine::Image> image;
        float vx = 0, vy = 0, turn = 0, damping = 1, fade = 0;
    };

    /// Takes `coin`, already on the diamond, as one more of the fountain.
    void add(engine::Image& coin) { coins_.push_back({.image = coin}); }
    /// Every coin back at the centre, upright, opaque and full size.
    void gather();
    /// A new throw for every coin, drawn from `random` (anything with `randomInt(low, high)`).
    template <class Random>
    void aim(Random& random) {
        for (auto& coin : coins_) {
            coin.vx = float(random.randomInt(-20, 30)) / 10;
            coin.vy = float(random.randomInt(-30, -10)) / 10;
            coin.turn = float(random.randomInt(-1, 1));
            coin.damping = float(random.randomInt(90, 99)) / 100;
            coin.fade = float(random.randomInt(1, 3)) * 0.002f;
        }
    }
    /// One frame of flight, the coins pulled down by `pull`.
    void step(float pull);
    /// The first coin has fallen below `depth`: the fountain is over.
    bool fallenPast(float depth) const { return coins_.front().image->y > depth; }
    std::vector<Coin>& coins() { return coins_; }

private:
    std::vector<Coin> coins_;
};

} // namespace game
