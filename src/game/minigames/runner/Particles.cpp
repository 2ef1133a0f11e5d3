/*
 * Moves small pictures frame by frame for two effects, each of which is put back to its start, by
 * `reset` or `gather`, before it is stepped again.
 */
#include "game/minigames/runner/Particles.h"

#include <cmath>

namespace game {

void Burst::build(engine::Group& object, const engine::Picture& picture, float size) {
    // Fills only the places that `add` has left free, so a second call adds nothing.
    while (count_ < parts_.size())
        add(object.addAt<engine::Image>(0, picture, size, size));
}

void Burst::reset(float spread) {
    const std::array<engine::Point, 4> diagonals{
        {{-spread, -spread}, {-spread, spread}, {spread, -spread}, {spread, spread}}};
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

void Burst::show(bool shown) {
    for (auto& part : parts_)
        if (auto* image = part.get())
            image->isVisible = shown;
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
        // Size follows the remaining speed. With a spread of 2 the first frame gives 2 * 0.91 =
        // 1.82, and the size drops below 0.2 on the 25th.
        image->setScale(std::abs(directions_[i].x));
    }
    const auto* first = parts_[0].get();
    return first && first->xScale >= kGone;
}

void CoinFountain::gather() {
    for (auto& coin : coins_) {
        auto& image = *coin.image;
        image.setPosition(0, 0);
        image.rotation = 0;
        image.alpha = 1;
        image.setScale(1);
    }
}

void CoinFountain::step(float pull) {
    for (auto& coin : coins_) {
        auto& image = *coin.image;
        image.x += coin.vx;
        image.y += coin.vy;
        // Upward speed is negative: a coin thrown at -2 with a pull of 0.1 rises for about 20
        // frames, then falls.
        coin.vy += pull;
        coin.vx *= coin.damping;
        image.rotation += coin.turn;
        image.alpha = float(image.alpha) - coin.fade;
        // Stopping at zero matters, as a negative scale would show the coin mirrored and growing.
        image.setScale(std::max(0.f, image.xScale - coin.fade));
    }
}

} // namespace game
