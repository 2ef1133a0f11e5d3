// Turns the SVG sources into pixels.
#pragma once

#include "baker/Image.h"

namespace baker {

constexpr double kPixelsPerPoint = 2;
constexpr int kLargestPicture = 2048;

/// Renders `source` with the gradients and classes of the file `paints` laid into it.
Image renderSvg(const fs::path& source, const fs::path& paints, double scale = kPixelsPerPoint);

} // namespace baker
