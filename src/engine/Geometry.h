// Points, sizes, colours and the affine transforms of the display tree, in content points.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point, Point) = default;
};

struct Size {
    float width = 0;
    float height = 0;
    friend bool operator==(Size, Size) = default;
};

/// An axis-aligned box: left and top edges, then its size.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    bool empty() const { return width <= 0 || height <= 0; }
    /// The smallest box holding both; an empty box counts as nothing.
    Box merged(const Box& other) const;
    /// Where the two boxes meet; empty when they do not.
    Box within(const Box& other) const;
    /// Whether the two share more than an edge.
    bool overlaps(const Box& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    /// This box with `by` more on every side.
    Box grown(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
};

/// Red, green, blue and alpha, each 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    friend bool operator==(Color, Color) = default;
};

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Rotation is clockwise, since y grows downward.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    /// Translate, then rotate by degrees clockwise, then scale: how a node places its content.
    static Transform placement(float x, float y, float degrees, float xScale, float yScale);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner`: (outer * inner)(p) = outer(inner(p)).
    Transform operator*(const Transform& inner) const;
    Transform inverse() const;
};

template <typename T>
T lerp(T from, T to, float t) {
    return from + (to - from) * t;
}

} // namespace engine
