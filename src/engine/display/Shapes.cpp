/*
 * Turns a node's size, anchor, colours and transform into a single quad for the draw list. Each
 * draw() takes the common part from quad(), skips the node when that returns nothing, and
 * otherwise adds its own texture or corner radius. The box used for hits applies the same anchor
 * offset as the drawn corners, so the two have to change together.
 */
#include "engine/display/Shapes.h"

#include <cmath>

namespace engine {

void Painted::setAnchor(float ax, float ay) {
    anchorX_ = ax == -1 ? 0 : ax;
    anchorY_ = ay == -1 ? 0 : ay;
}

Box Painted::localBox() const {
    // A negative width or height mirrors the picture; the area it covers is the same box.
    const float left = -anchorX_ * size_.width;
    const float top = -anchorY_ * size_.height;
    // With a width of -100 and an anchor of 0, left is 0 and the box runs from -100 to 0.
    return {std::min(left, left + size_.width), std::min(top, top + size_.height), std::abs(size_.width),
            std::abs(size_.height)};
}

std::optional<Quad> Painted::quad(const Transform& toStage, float parentAlpha, QuadShape shape) const {
    const float shownAlpha = parentAlpha * alpha;
    if (!isVisible || shownAlpha <= 0)
        return std::nullopt;
    const bool outlined = stroke && strokeWidth > 0 && stroke->a > 0;
    // Opacities multiply: fillAlpha 0.5 on a node at alpha 0.5 under an opaque parent gives an
    // opaque fill 0.25. The outline leaves fillAlpha out, so it can show around an invisible fill.
    const float tintAlpha = fill.a * std::clamp(fillAlpha, 0.f, 1.f) * shownAlpha;
    if (tintAlpha <= 0 && !outlined)
        return std::nullopt;

    const Transform mine = toStage * placement();
    const float left = -anchorX_ * size_.width;
    const float top = -anchorY_ * size_.height;
    // The sign of the size is kept here: width -100 at anchor 0.5 puts left at 50 and right at
    // -50, and the swapped corners mirror the picture.
    const float right = left + size_.width;
    const float bottom = top + size_.height;
    Quad quad;
    quad.corners = {mine.apply({left, top}), mine.apply({right, top}), mine.apply({right, bottom}),
                    mine.apply({left, bottom})};
    quad.tint = {fill.r, fill.g, fill.b, tintAlpha};
    quad.matrix = filter.value_or(ColorMatrix::identity());
    quad.blend = blend;
    quad.shape = shape;
    quad.size = {std::abs(size_.width), std::abs(size_.height)};
    if (outlined) {
        quad.strokeWidth = strokeWidth;
        quad.stroke = {stroke->r, stroke->g, stroke->b, stroke->a * shownAlpha};
    }
    return quad;
}

Image::Image(Runtime& runtime, const Picture& picture, float width, float height)
    : Painted(runtime), picture_(picture) {
    setSize(width, height);
}

Image::Image(Runtime& runtime, const Picture& picture)
    : Image(runtime, picture, picture.naturalSize().width, picture.naturalSize().height) {}

void Image::draw(DrawList& list, const Transform& toStage, float parentAlpha) const {
    if (auto made = quad(toStage, parentAlpha, QuadShape::Picture)) {
        made->texture = picture_.texture;
        made->uv = picture_.uv;
        list.add(*made);
    }
}

Rectangle::Rectangle(Runtime& runtime, float width, float height, float radius)
    : Painted(runtime), cornerRadius(radius) {
    setSize(width, height);
}

void Rectangle::draw(DrawList& list, const Transform& toStage, float parentAlpha) const {
    if (auto made = quad(toStage, parentAlpha, QuadShape::Rectangle)) {
        // Half the shorter side is the limit: a 40 by 20 rectangle with radius 15 gets 10.
        made->cornerRadius = std::min(cornerRadius, std::min(made->size.width, made->size.height) / 2);
        list.add(*made);
    }
}

Circle::Circle(Runtime& runtime, float radius) : Painted(runtime) {
    setSize(2 * radius, 2 * radius);
}

bool Circle::hits(Point localPoint) const {
    const Box box = localBox();
    if (box.empty())
        return false;
    const Point local = localPoint;
    // Scales the offset from the centre by the half sizes, so unequal sides test an ellipse and
    // the edge itself counts as a hit. The empty box is turned away first because of these
    // divisions.
    const float dx = (local.x - (box.x + box.width / 2)) / (box.width / 2);
    const float dy = (local.y - (box.y + box.height / 2)) / (box.height / 2);
    return dx * dx + dy * dy <= 1;
}

void Circle::draw(DrawList& list, const Transform& toStage, float parentAlpha) const {
    if (auto made = quad(toStage, parentAlpha, QuadShape::Circle)) {
        if (paint) {
            made->texture = paint->texture;
            made->uv = paint->uv;
        }
        list.add(*made);
    }
}

} // namespace engine
