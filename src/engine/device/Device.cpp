/*
 * Maps each screen shape to its pixels and name, and derives the stage's points from the pixels.
 */
#include "engine/device/Device.h"

#include <algorithm>

namespace engine {

Size pixelSize(ScreenShape shape) {
    switch (shape) {
    case ScreenShape::Phone: return {640, 960};
    case ScreenShape::TallPhone: return {640, 1136};
    case ScreenShape::Tablet: return {768, 1024};
    }
    // Reached only by a value outside the enumerators, which counts as a Phone.
    return {640, 960};
}

std::string_view screenShapeName(ScreenShape shape) {
    switch (shape) {
    case ScreenShape::Phone: return "640x960";
    case ScreenShape::TallPhone: return "640x1136";
    case ScreenShape::Tablet: return "768x1024";
    }
    return "640x960";
}

Size stagePoints(ScreenShape shape) {
    const auto pixels = pixelSize(shape);
    // The tighter side sets the scale: TallPhone takes min(2, 2.37) = 2, hence 320x568.
    const float pixelsPerPoint = std::min(pixels.width / 320, pixels.height / 480);
    return {pixels.width / pixelsPerPoint, pixels.height / pixelsPerPoint};
}

} // namespace engine
