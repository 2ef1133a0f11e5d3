// Where a node lies on the stage, as the box around it, so that tests of a screen can tell whether two
// things meet or one stands inside another.
#pragma once

#include "engine/display/Node.h"

#include <algorithm>

namespace journeys {

/// The box around a node and everything under it, in stage coordinates.
inline engine::Box stageBox(const engine::Node& node) {
    const engine::Box box = node.extent();
    const engine::Transform toStage = node.localToStage();
    const engine::Point corners[] = {toStage.apply({box.x, box.y}), toStage.apply({box.right(), box.y}),
                                     toStage.apply({box.x, box.bottom()}),
                                     toStage.apply({box.right(), box.bottom()})};
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {left, top, right - left, bottom - top};
}

/// Whether `inner` lies wholly inside `outer`.
inline bool inside(const engine::Box& inner, const engine::Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

} // namespace journeys
