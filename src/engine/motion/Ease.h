// The standard easing curves, by name: in-, out- and in-out- with the curve.
#pragma once

namespace engine {

// In threes of in, out and in-out after Linear, an order that ease() counts on.
// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The curve's progress at `t` from 0 to 1; 0 and 1 map to 0 and 1.
float ease(Ease curve, float t);

} // namespace engine
