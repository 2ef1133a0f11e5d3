// What a node draws itself: pictures, rectangles, rounded rectangles and circles, all with smooth edges.
#pragma once

#include "engine/display/DrawList.h"
#include "engine/display/Filter.h"
#include "engine/display/Node.h"
#include "engine/display/Picture.h"

#include <optional>

namespace engine {

/// Paint shared by the drawn nodes: a fill (the tint of a picture), its own opacity apart from the node's
/// alpha, an optional outline, a filter and a blend.
class Painted : public Node {
public:
    using Node::Node;

    float width() const override { return size_.width; }
    float height() const override { return size_.height; }
    void setWidth(float width) override { size_.width = width; }
    void setHeight(float height) override { size_.height = height; }
    void setSize(float width, float height) { size_ = {width, height}; }

    /// Where the position lies on the node: 0 the left or top edge, 0.5 the centre, 1 the far edge.
    /// Values outside 0 to 1 are allowed; -1 acts as 0.
    void setAnchor(float ax, float ay);
    float anchorX() const { return anchorX_; }
    float anchorY() const { return anchorY_; }

    Color fill = Color::white();
    float fillAlpha = 1;
    void setFillColor(float r, float g, float b, float a = 1) {
        fill = {r, g, b, 1};
        fillAlpha = a;
    }
    std::optional<Color> stroke;
    float strokeWidth = 0;
    std::optional<ColorMatrix> filter;
    Blend blend = Blend::Normal;

    Box localBox() const override;

protected:
    /// The quad of this node's box, placed by `toStage` (the parent's) and faded by `parentAlpha`; nothing
    /// when the node is hidden or would draw nothing.
    std::optional<Quad> quad(const Transform& toStage, float parentAlpha, QuadShape shape) const;

    Size size_;

private:
    float anchorX_ = 0.5f;
    float anchorY_ = 0.5f;
};

class Image : public Painted {
public:
    /// Drawn at `width` by `height` points, whatever the picture's pixel size.
    Image(Runtime& runtime, const Picture& picture, float width, float height);
    /// Drawn at its natural size: half its pixels.
    Image(Runtime& runtime, const Picture& picture);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture) { picture_ = picture; }
    void draw(DrawList& list, const Transform& toStage, float parentAlpha) const override;

private:
    Picture picture_;
};

class Rectangle : public Painted {
public:
    Rectangle(Runtime& runtime, float width, float height, float cornerRadius = 0);

    float cornerRadius = 0;
    void draw(DrawList& list, const Transform& toStage, float parentAlpha) const override;
};

class Circle : public Painted {
public:
    Circle(Runtime& runtime, float radius);

    float radius() const { return size_.width / 2; }
    /// Fills the disc with a picture instead of a plain colour.
    std::optional<Picture> paint;
    bool hits(Point localPoint) const override;
    void draw(DrawList& list, const Transform& toStage, float parentAlpha) const override;
};

} // namespace engine
