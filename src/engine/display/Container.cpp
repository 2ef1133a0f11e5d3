/*
 * Draws a group's children inside a clipping box. Size and anchor give that box through localBox,
 * and the children's origin, the hit test and the clip are all worked out from it, so they agree
 * after a resize.
 */
#include "engine/display/Container.h"

#include "engine/display/DrawList.h"

namespace engine {

Container::Container(Runtime& runtime, float width, float height) : Group(runtime), size_{width, height} {}

// An anchor of -1 counts as 0: a box 200 wide then starts at x 0, where -1 itself would start it
// at x 200.
void Container::setAnchor(float ax, float ay) {
    anchorX_ = ax == -1 ? 0 : ax;
    anchorY_ = ay == -1 ? 0 : ay;
}

Box Container::localBox() const {
    return {-anchorX_ * size_.width, -anchorY_ * size_.height, size_.width, size_.height};
}

Transform Container::childOrigin() const {
    const Box box = localBox();
    return Transform::translation(box.x + box.width / 2, box.y + box.height / 2);
}

bool Container::clipsAway(Point localPoint) const {
    return !localBox().contains(localPoint);
}

void Container::draw(DrawList& list, const Transform& toStage, float parentAlpha) const {
    const float shownAlpha = parentAlpha * alpha;
    if (!isVisible || shownAlpha <= 0)
        return;
    const Transform mine = toStage * placement();
    const std::array<Point, 4> corners = cornersOf(mine, localBox());
    // Nothing of a container wholly out of sight can show, as on a page slid away.
    if (!list.mayShow(boxAround(corners)))
        return;
    // The early returns stand above this push, so every push meets its pop.
    list.pushClip(corners);
    const Transform inside = mine * childOrigin();
    for (int i = 0; i < numChildren(); ++i)
        child(i).draw(list, inside, shownAlpha);
    list.popClip();
}

} // namespace engine
