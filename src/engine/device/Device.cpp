#include "engine/device/Device.h"

namespace engine {

Size pixelSize(ScreenShape shape) {
    switch (shape) {
    case ScreenShape::Phone: return {640, 960};
    case ScreenShape::TallPhone: return {640, 1136};
    case ScreenShape::Tablet: return {768, 1024};
    }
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

} // namespace engine
