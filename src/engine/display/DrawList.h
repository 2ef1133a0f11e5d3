// What one frame draws, in order: the display tree flattened into quads that the renderer batches.
// Everything is in stage points; the renderer maps them to pixels.
#pragma once

#include "engine/display/Filter.h"
#include "engine/display/Node.h"
#include "engine/display/Picture.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

enum class QuadShape : std::uint8_t {
    Picture,   // the texture region, tinted
    Rectangle, // a plain or rounded rectangle, with smooth edges and an optional outline
    Circle,    // a disc, plain or filled with the texture region
};

struct Quad {
    /// Corners in stage points: top left, top right, bottom right, bottom left of the node's own box.
    std::array<Point, 4> corners;
    TextureId texture = 0;
    Box uv{0, 0, 1, 1};
    /// The tint, its alpha already multiplied by every alpha above it.
    Color tint;
    ColorMatrix matrix;
    Blend blend = Blend::Normal;
    QuadShape shape = QuadShape::Picture;
    /// The box's size in points, for smooth edges and corners.
    Size size;
    float cornerRadius = 0;
    float strokeWidth = 0;
    Color stroke{0, 0, 0, 0};
    /// Index into DrawList::clips, or -1 when nothing clips the quad.
    int clip = -1;
};

/// The area that a quad may cover: the intersection of the boxes of every container around it.
struct Clip {
    std::vector<std::array<Point, 4>> boxes;
};

class DrawList {
public:
    void add(const Quad& quad) {
        quads_.push_back(quad);
        quads_.back().clip = currentClip_;
    }
    /// Clips everything added until the matching pop to `box` too.
    void pushClip(const std::array<Point, 4>& box);
    void popClip();
    /// Empties the list; what it may show is then `area`, the stage, or everywhere when none is given.
    void clear(std::optional<Box> area = std::nullopt);

    /// Whether anything inside the stage box `reach` can show: it meets the stage and the current clip.
    /// A group wholly outside them need not be flattened at all.
    bool mayShow(const Box& reach) const;

    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<Clip>& clips() const { return clips_; }

private:
    std::vector<Quad> quads_;
    std::vector<Clip> clips_;
    std::vector<int> clipStack_;
    int currentClip_ = -1;
    /// Where quads can show: the stage, narrowed to the box around each clip on the way down.
    std::optional<Box> area_;
    std::vector<std::optional<Box>> areaStack_;
};

/// The upright box around four corners.
Box boxAround(const std::array<Point, 4>& corners);
/// The corners of `box` once `by` has placed it, clockwise from its top left.
std::array<Point, 4> cornersOf(const Transform& by, const Box& box);
/// The upright box around `box` once `by` has placed it.
Box boxAround(const Transform& by, const Box& box);

} // namespace engine
