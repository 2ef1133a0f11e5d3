// The sea behind the submarine: the water, a dark rock far below, two rows of rocks and a strip of coral
// that drift by at their own depths while a run goes, and faint beams of sunlight from the surface.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

#include <functional>
#include <vector>

namespace game::game2 {

class SeaBackdrop {
public:
    using FrameOf = std::function<engine::Picture(std::string_view)>;

    /// Builds the layers into `group`, which sits at the screen's centre; placed at random once.
    void build(engine::Group& group, const FrameOf& frame);
    /// One frame of drift.
    void step();

private:
    struct Drifting {
        engine::Handle<engine::Image> image;
        float speed = 0;
    };
    std::vector<Drifting> rocks_;
    engine::Handle<engine::Group> corals_;
};

} // namespace game::game2
