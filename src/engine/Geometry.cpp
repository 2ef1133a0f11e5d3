#include "engine/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Box Box::within(const Box& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    return {left, top, std::max(0.f, std::min(right(), other.right()) - left),
            std::max(0.f, std::min(bottom(), other.bottom()) - top)};
}

Box Box::merged(const Box& other) const {
    if (other.empty())
        return *this;
    if (empty())
        return other;
    const float left = std::min(x, other.x);
    const float top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Transform Transform::placement(float x, float y, float degrees, float xScale, float yScale) {
    // Most nodes are not turned: every frame places each of them, and the sine and cosine of nothing are
    // known.
    if (degrees == 0)
        return {xScale, 0, 0, yScale, x, y};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // With y downward, a positive angle turns clockwise on screen.
    return {cosine * xScale, sine * xScale, -sine * yScale, cosine * yScale, x, y};
}

// clang-format off
Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
}
// clang-format on

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return {0, 0, 0, 0, 0, 0};
    const float k = 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

} // namespace engine
