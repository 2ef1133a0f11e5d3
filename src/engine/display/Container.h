// A group that shows its children only inside its own box, also when it is turned. Children are placed
// from the box's centre. It can be resized at any time.
#pragma once

#include "engine/display/Group.h"

namespace engine {

class Container : public Group {
public:
    Container(Runtime& runtime, float width, float height);

    float width() const override { return size_.width; }
    float height() const override { return size_.height; }
    void setWidth(float width) override { size_.width = width; }
    void setHeight(float height) override { size_.height = height; }
    void setAnchor(float ax, float ay);

    Box localBox() const override;
    Box extent() const override { return localBox(); }
    Transform childOrigin() const override;
    /// A point outside the box hits none of the children.
    bool clipsAway(Point localPoint) const override;
    void draw(DrawList& list, const Transform& toStage, float parentAlpha) const override;

private:
    Size size_;
    float anchorX_ = 0.5f;
    float anchorY_ = 0.5f;
};

} // namespace engine
