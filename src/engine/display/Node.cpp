/*
 * Runs a node's removal, input dispatch and mapping to the stage. Removal detaches the node, ends
 * it and then hands its memory to the runtime, so a handler still running inside the node keeps a
 * live object. Handles share the anchor, which is emptied when the node ends.
 */
#include "engine/display/Node.h"

#include "engine/Runtime.h"
#include "engine/display/Group.h"

namespace engine {

Node::Node(Runtime& runtime) : Owner(runtime) {
    ++runtime.nodeCount();
}

Node::~Node() {
    // Still set only when the node is destroyed without having been ended.
    if (anchor_)
        anchor_->node = nullptr;
    --runtime().nodeCount();
}

void Node::removeSelf() {
    if (removed_)
        return;
    // A node without a parent is ended but not buried, as its memory belongs to someone else.
    std::unique_ptr<Node> self = parent_ ? parent_->release(*this) : nullptr;
    end();
    if (self)
        runtime().bury(std::move(self));
}

void Node::end() {
    // Set before the cancelling, so a nested removeSelf returns at once.
    removed_ = true;
    if (anchor_)
        anchor_->node = nullptr;
    anchor_.reset();
    cancelAll();
}

TweenHandle Node::tween(const TweenTo& to, Duration time, Ease ease) {
    return tween(to, time, TweenOptions{.ease = ease});
}

TweenHandle Node::tween(const TweenTo& to, Duration time, const TweenOptions& options) {
    return runtime().tweens().start(*this, to, time, options);
}

void Node::cancelTweens() {
    runtime().tweens().cancelTarget(*this);
}

// The handler is copied first: it may replace itself, or remove its node, while it runs.
bool Node::dispatchTap(const Tap& tap) {
    if (!tapHandler_ || removed_)
        return false;
    const auto handler = tapHandler_;
    return handler(tap);
}

bool Node::dispatchTouch(const Touch& touch) {
    if (!touchHandler_ || removed_)
        return false;
    const auto handler = touchHandler_;
    return handler(touch);
}

// Each parent multiplies from the left. A node at x 10 in a plain group at x 100 with scale 2
// lands at 120.
Transform Node::localToStage() const {
    Transform toStage = placement();
    for (const Group* above = parent_; above; above = above->parent())
        toStage = above->placement() * above->childOrigin() * toStage;
    return toStage;
}

bool Node::shownOnStage() const {
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible || node->alpha <= 0)
            return false;
    return true;
}

bool Node::hits(Point localPoint) const {
    const Box box = localBox();
    return !box.empty() && box.contains(localPoint);
}

void Node::draw(DrawList&, const Transform&, float) const {}

} // namespace engine
