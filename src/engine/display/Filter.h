// Colour filters on pictures. Each is a colour matrix that acts on the picture's colours before the
// fill tint multiplies them; the other order would turn cherry red olive.
#pragma once

#include "engine/Geometry.h"

#include <array>

namespace engine {

/// Output red, green and blue as weighted sums of the input's, each row ending in an offset. Alpha is kept.
struct ColorMatrix {
    std::array<float, 12> rows{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    static ColorMatrix identity() { return {}; }
    /// Nine weights, row by row, and no offsets.
    static ColorMatrix weights(const std::array<float, 9>& m);
    /// Maps dark parts of the picture to `dark` and light parts to `light`.
    static ColorMatrix duotone(Color dark, Color light);
    /// Greys the picture into shades of `tint`; `intensity` 0 keeps it, 1 is fully toned.
    static ColorMatrix monotone(Color tint, float intensity = 1);

    Color apply(Color c) const;
    friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;
};

} // namespace engine
