// The group that holds the friends list's rows. While the rows stand in order down the list, a frame
// finds the run of them that meets the screen by halving and walks only that run: a list of a thousand
// friends then costs a frame no more than one of ten.
#pragma once

#include "engine/display/Group.h"

#include <functional>
#include <optional>

namespace game {

/// The stage box that `child` says it never draws beyond, if it says so; `toChildren` maps the coordinates
/// of its parent's children.
std::optional<engine::Box> drawnBox(const engine::Node& child, const engine::Transform& toChildren);

class FriendRowsGroup : public engine::Group {
public:
    /// `inOrder` tells whether every child is a row that stands below the one before it, on the same
    /// kind of box; otherwise each child is walked, as in any group.
    FriendRowsGroup(engine::Runtime& runtime, std::function<bool()> inOrder)
        : Group(runtime), inOrder_(std::move(inOrder)) {}

    void draw(engine::DrawList& list, const engine::Transform& toStage, float parentAlpha) const override;
    /// The children the last frame walked.
    int walkedLastFrame() const { return walked_; }

private:
    std::function<bool()> inOrder_;
    mutable int walked_ = 0;
};

} // namespace game
