// Where a node lies on the stage, as the box around it, so that tests of a screen can tell whether two
// things meet or one stands inside another.
#pragma once

#include "engine/display/DrawList.h"
#include "engine/display/Node.h"

namespace journeys {

/// The box around a node and everything under it, in stage coordinates.
inline engine::Box stageBox(const engine::Node& node) {
    return engine::boxAround(node.localToStage(), node.extent());
}

/// Whether `inner` lies wholly inside `outer`.
inline bool inside(const engine::Box& inner, const engine::Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

} // namespace journeys
