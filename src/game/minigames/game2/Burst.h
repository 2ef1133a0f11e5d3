// The four particles that fly apart when a bubble pops or a hazard blows up: they start at the object's
// centre, shoot off along the diagonals and shrink as they slow down.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

#include <array>

namespace game {

class Burst {
public:
    /// Four particles of `picture`, `size` points square, at the back of `object`.
    void build(engine::Group& object, const engine::Picture& picture, float size);
    /// Back at the centre, opaque and full size, aimed along the diagonals with the burst factor `d`.
    void reset(float d);
    /// One frame of flight; false once the particles have shrunk away.
    bool step();

private:
    static constexpr float kDrag = 0.91f;
    static constexpr float kGone = 0.2f;

    std::array<engine::Handle<engine::Image>, 4> parts_;
    std::array<engine::Point, 4> directions_{};
};

} // namespace game
