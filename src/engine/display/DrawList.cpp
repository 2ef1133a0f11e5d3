/*
 * Keeps a frame's clip state while the display tree is flattened. A push records the full set of
 * boxes that cut the quads and also narrows an upright area for quick rejection. Both stacks grow
 * and shrink together, so pushes and pops must pair up. The area is a rough test: a turned clip
 * counts as the upright box around it.
 */
#include "engine/display/DrawList.h"

#include <algorithm>

namespace engine {

namespace {

/// Smooth edges and outlines reach a little past a node's box.
constexpr float kEdge = 2;

bool meet(const Box& a, const Box& b) {
    return a.grown(kEdge).overlaps(b);
}

} // namespace

Box boxAround(const std::array<Point, 4>& corners) {
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (Point corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

std::array<Point, 4> cornersOf(const Transform& by, const Box& box) {
    return {by.apply({box.x, box.y}), by.apply({box.right(), box.y}), by.apply({box.right(), box.bottom()}),
            by.apply({box.x, box.bottom()})};
}

Box boxAround(const Transform& by, const Box& box) {
    return boxAround(cornersOf(by, box));
}

void DrawList::pushClip(const std::array<Point, 4>& box) {
    Clip clip;
    // The outer boxes are copied in, so a quad three clips deep needs one index to find all three.
    if (currentClip_ >= 0)
        clip.boxes = clips_[currentClip_].boxes;
    clip.boxes.push_back(box);
    clipStack_.push_back(currentClip_);
    currentClip_ = int(clips_.size());
    clips_.push_back(std::move(clip));

    areaStack_.push_back(area_);
    const Box around = boxAround(box);
    area_ = area_ ? area_->within(around) : around;
}

void DrawList::popClip() {
    if (clipStack_.empty())
        return;
    // The popped clip stays in clips_, since quads already added point to it by index. After clips
    // 0 and 1 are popped, the next push makes 2.
    currentClip_ = clipStack_.back();
    clipStack_.pop_back();
    area_ = areaStack_.back();
    areaStack_.pop_back();
}

void DrawList::clear(std::optional<Box> area) {
    quads_.clear();
    clips_.clear();
    clipStack_.clear();
    currentClip_ = -1;
    area_ = area;
    areaStack_.clear();
}

bool DrawList::mayShow(const Box& reach) const {
    return !area_ || meet(*area_, reach);
}

} // namespace engine
