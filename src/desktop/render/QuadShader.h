// The one program that draws every quad: pictures through their colour matrix and tint, and rectangles,
// rounded rectangles and discs with edges smoothed over one pixel. Everything that varies from quad to quad
// travels in the vertices, so that a whole screen can go out in one draw call.
#pragma once

#include "desktop/render/Gl.h"
#include "engine/Geometry.h"

#include <array>

namespace desktop {

/// What the fragment program does with a quad.
enum class QuadKind : int { Picture = 0, Rectangle = 1, Disc = 2, PictureDisc = 3 };

struct QuadVertex {
    float x, y, u, v;                      // stage point, texture point
    float boxX, boxY, boxWidth, boxHeight; // the point in the quad's own box, in points, and the box's size
    float kind, cornerRadius, strokeWidth, smoothing; // smoothing: one pixel, in the box's points
    std::array<float, 4> tint;
    std::array<float, 4> stroke;
    std::array<float, 12> matrix; // three rows of three weights and an offset
};

class QuadShader {
public:
    /// Throws std::runtime_error when the driver rejects the program.
    QuadShader();
    ~QuadShader();
    QuadShader(const QuadShader&) = delete;
    QuadShader& operator=(const QuadShader&) = delete;

    /// Binds the program with the map from stage points to clip space.
    void use(const engine::Transform& stageToClip) const;
    /// Points the attributes at the vertices from `firstVertex` on in the bound buffer.
    void pointAt(std::size_t firstVertex) const;
    void disableAttributes() const;

private:
    GLuint program_ = 0;
    GLint toX_ = -1;
    GLint toY_ = -1;
    GLint texture_ = -1;
};

} // namespace desktop
