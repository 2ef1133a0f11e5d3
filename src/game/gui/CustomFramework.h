// The screen metrics every layout reads: the size of the drawing area in content points and whether the
// device counts as a tablet. They are worked out once, when the run starts, from the device's pixel size.
#pragma once

#include "engine/Geometry.h"

#include <algorithm>

namespace engine {
class Group;
} // namespace engine

namespace game {

struct CustomFramework {
    /// 1 on a phone; on a tablet the factor by which the whole stage is drawn.
    float customScale = 1;
    /// The content width, that is the x of the right edge.
    float left = 320;
    /// The content height, that is the y of the bottom edge.
    float top = 480;
    float middleX = 160;
    float middleY = 240;
    /// Content points per device pixel, from which `left` and `top` follow.
    float S = 0.5f;

    bool isTablet() const { return customScale != 1; }
    /// The side of a square, centred on the screen, that covers all of it whatever its shape, upright or
    /// turned, in the stage's coordinates or in the screen's.
    float coverSide() const { return 2 * std::max(left, top) / std::min(customScale, 1.0f); }
    /// A point measured on the screen, such as where an object shows, in the stage's own coordinates.
    engine::Point toStage(engine::Point screen) const {
        return {screen.x / customScale, screen.y / customScale};
    }
};

/// How much a tablet's stage is shrunk, so that its wider layout fits the letter-boxed area.
inline constexpr float tabletStageScale = 0.9375f;

/// Content points per device pixel of the 320 by 480 area, letter-boxed into a screen of that many pixels.
float contentScale(engine::Size pixels);

/// The metrics of a screen of that many pixels, upright.
CustomFramework computeCustomFramework(engine::Size pixels);

/// The metrics of the device's screen (`engine::pixelSize` of its shape); on a tablet the scenes' stage is
/// shrunk towards its top-left corner. Done once at start: the stage keeps that scale for the whole run.
CustomFramework setUpScreen(engine::Size pixels, engine::Group& sceneStage);

} // namespace game
