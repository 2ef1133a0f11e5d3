// The lava cave behind the ship: a far wall, then four layers of rocks hanging from the cave's bottom edge
// over rivers of lava, the nearer ones drifting faster, each repeated along the cave so that it scrolls
// without end. It is laid out once, with a few random turns and sizes, when the scene is built.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Picture.h"

#include <array>
#include <functional>
#include <string_view>

namespace game::game3 {

class Game3Backdrop {
public:
    /// Points a layer drifts each frame, from the still one to the nearest.
    static constexpr std::array<float, 4> kDrift{0, 0.1f, 0.2f, 0.3f};
    /// A layer's pictures repeat every this many points along the cave.
    static constexpr float kRepeat = 568;

    using Frame = std::function<engine::Picture(std::string_view)>;
    using Random = std::function<int(int, int)>;

    /// Builds the backdrop into `parent` at the content centre; `middleX` and `middleY` are half the
    /// content's width and height.
    void build(engine::Group& parent, engine::Point centre, float middleX, float middleY, const Frame& frame,
               const Random& random);
    /// One frame of drift.
    void scroll();

    engine::Group& layer(int i) const { return *layers_[std::size_t(i)]; }

private:
    std::array<engine::Handle<engine::Group>, 4> layers_;
};

} // namespace game::game3
