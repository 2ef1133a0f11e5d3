// A picture that can be drawn: a region of a texture that the device loaded, and its size in pixels.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>

namespace engine {

using TextureId = std::uint32_t;

struct Picture {
    TextureId texture = 0;
    /// The region of the texture, in texture coordinates from 0 to 1.
    Box uv{0, 0, 1, 1};
    /// The picture's own size in pixels; pictures are baked at twice the size they are usually drawn.
    Size pixels;

    bool valid() const { return texture != 0; }
    /// The size at which it is usually drawn, in content points.
    Size naturalSize() const { return {pixels.width / 2, pixels.height / 2}; }
};

} // namespace engine
