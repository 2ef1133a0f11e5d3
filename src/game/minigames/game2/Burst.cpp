/*
 * Four images fly outward, each with its own step vector that sets both its travel and its size.
 * Call build once, reset before a flight, then step every frame until it returns false.
 */
#include "game/minigames/game2/Burst.h"

#include <cmath>

namespace game {

void Burst::build(engine::Group& object, const engine::Picture& picture, float size) {
    for (auto& part : parts_) {
        part = object.addAt<engine::Image>(0, picture, size, size);
    }
}

void Burst::reset(float d) {
    const std::array<engine::Point, 4> diagonals{{{-d, -d}, {-d, d}, {d, -d}, {d, d}}};
    directions_ = diagonals;
    for (auto& part : parts_) {
        if (auto* image = part.get()) {
            image->cancelTweens();
            image->setPosition(0, 0);
            image->alpha = 1;
            image->setScale(1);
        }
    }
}

bool Burst::step() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        auto* image = parts_[i].get();
        if (!image)
            continue;
        image->x += directions_[i].x;
        image->y += directions_[i].y;
        directions_[i].x *= kDrag;
        directions_[i].y *= kDrag;
        // Size follows the damped step: a factor of 1 gives scale 0.91 on the first frame and
        // falls below 0.2 on the 18th.
        image->setScale(std::abs(directions_[i].x));
    }
    const auto* first = parts_[0].get();
    return first && first->xScale >= kGone;
}

} // namespace game
