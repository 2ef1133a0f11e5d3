/*
 * Builds and applies colour matrices of three rows, each with three weights and an offset in
 * fourth place. The toning builders reduce a colour to one brightness, using channel weights that
 * add up to 1, and scale that for each output channel.
 */
#include "engine/display/Filter.h"

#include <algorithm>

namespace engine {

namespace {

// How much each channel adds to the brightness that the tones follow.
constexpr float kRed = 0.299f, kGreen = 0.587f, kBlue = 0.114f;

} // namespace

ColorMatrix ColorMatrix::weights(const std::array<float, 9>& m) {
    return {{m[0], m[1], m[2], 0, m[3], m[4], m[5], 0, m[6], m[7], m[8], 0}};
}

// Brightness 0 gives `dark` and 1 gives `light`. With reds of 0.2 and 0.8, a mid grey of 0.5 gives
// 0.2 + 0.6 * 0.5 = 0.5.
ColorMatrix ColorMatrix::duotone(Color dark, Color light) {
    const float r = light.r - dark.r, g = light.g - dark.g, b = light.b - dark.b;
    return {{r * kRed, r * kGreen, r * kBlue, dark.r, g * kRed, g * kGreen, g * kBlue, dark.g, b * kRed,
             b * kGreen, b * kBlue, dark.b}};
}

ColorMatrix ColorMatrix::monotone(Color tint, float intensity) {
    const float k = std::clamp(intensity, 0.f, 1.f);
    // Starts as the identity, whose zero offsets the loop leaves alone.
    ColorMatrix matrix;
    const std::array<float, 3> tones{tint.r, tint.g, tint.b};
    for (int row = 0; row < 3; ++row) {
        const std::array<float, 3> grey{tones[row] * kRed, tones[row] * kGreen, tones[row] * kBlue};
        for (int column = 0; column < 3; ++column)
            matrix.rows[row * 4 + column] = (1 - k) * (row == column ? 1.f : 0.f) + k * grey[column];
    }
    return matrix;
}

Color ColorMatrix::apply(Color c) const {
    auto channel = [&](int row) {
        const float* w = &rows[row * 4];
        return std::clamp(w[0] * c.r + w[1] * c.g + w[2] * c.b + w[3], 0.f, 1.f);
    };
    return {channel(0), channel(1), channel(2), c.a};
}

} // namespace engine
