// Touches are gathered as the device reports them and delivered in the next step, in order, with only the
// last move of each finger kept. Whether a finger dragged is judged from every move it made, kept or not.
#include "engine/input/Input.h"

#include "engine/display/Group.h"

#include <cmath>

namespace engine {

namespace {

float distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool blocked(const Node& node) {
    return !node.isVisible || node.alpha <= 0;
}

/// Adds the nodes under `at`, topmost first, each before its parents. `outerToStage` maps the coordinates
/// the node is placed in to the stage's: each group's is made once on the way down, and a node that is not
/// tested works out nothing of its own.
bool collectHits(Node& node, const Transform& outerToStage, Point at, bool hidden, bool clipped,
                 std::vector<Handle<Node>>& hits) {
    if (!node.takesInput)
        return false;
    hidden = hidden || blocked(node);
    const bool eligible = node.isHitTestable || (!hidden && !clipped);
    const auto localPoint = [&node, &outerToStage, at] {
        return (outerToStage * node.placement()).inverse().apply(at);
    };
    bool any = false;
    if (Group* group = node.asGroup(); group && group->numChildren() > 0) {
        const Transform toStage = outerToStage * group->placement();
        const bool childrenClipped = clipped || group->clipsAway(toStage.inverse().apply(at));
        const Transform toChildren = toStage * group->childOrigin();
        for (int i = group->numChildren() - 1; i >= 0; --i)
            any = collectHits(group->child(i), toChildren, at, hidden, childrenClipped, hits) || any;
    }
    if (eligible && (any || (!node.localBox().empty() && node.hits(localPoint())))) {
        hits.emplace_back(node);
        return true;
    }
    return any;
}

} // namespace

Input::Input(Group& root) : root_(root) {}

Input::Finger& Input::finger(int id) {
    for (Finger& finger : fingers_)
        if (finger.id == id)
            return finger;
    return fingers_.emplace_back(Finger{.id = id});
}

const Input::Finger* Input::findFinger(int id) const {
    for (const Finger& finger : fingers_)
        if (finger.id == id)
            return &finger;
    return nullptr;
}

void Input::press(Point at, RunTime time, int id) {
    Finger& pressed = finger(id);
    pressed.down = true;
    pressed.dragged = false;
    pressed.start = pressed.last = at;
    gathered_.push_back({{TouchPhase::Began, at, at, time, id}});
}

void Input::move(Point at, RunTime time, int id) {
    Finger& moved = finger(id);
    if (!moved.down)
        return;
    moved.last = at;
    if (distance(at, moved.start) > kTapSlop)
        moved.dragged = true;
    std::erase_if(gathered_, [id](const Gathered& event) {
        return event.touch.id == id && event.touch.phase == TouchPhase::Moved;
    });
    gathered_.push_back({{TouchPhase::Moved, at, moved.start, time, id}});
}

void Input::release(Point at, RunTime time, int id) {
    Finger& released = finger(id);
    if (!released.down)
        return;
    released.down = false;
    if (distance(at, released.start) > kTapSlop)
        released.dragged = true;
    gathered_.push_back({{TouchPhase::Ended, at, released.start, time, id}, !released.dragged});
}

void Input::cancel(int id) {
    Finger& cancelled = finger(id);
    if (!cancelled.down)
        return;
    cancelled.down = false;
    gathered_.push_back({{TouchPhase::Cancelled, cancelled.last, cancelled.start, {}, id}});
}

void Input::setFocus(Node* node, int id) {
    finger(id).focus = Handle<Node>(node);
}

Node* Input::focus(int id) const {
    const Finger* found = findFinger(id);
    return found ? found->focus.get() : nullptr;
}

std::vector<Handle<Node>> Input::hitList(Point at) const {
    std::vector<Handle<Node>> hits;
    const Group* outer = root_.parent();
    collectHits(root_, outer ? outer->localToStage() * outer->childOrigin() : Transform{}, at, false, false,
                hits);
    return hits;
}

void Input::deliver(const Touch& touch) {
    if (Node* focused = focus(touch.id)) {
        focused->dispatchTouch(touch);
    } else {
        for (const Handle<Node>& hit : hitList(touch.at))
            if (hit && hit->hasTouchHandler() && hit->dispatchTouch(touch))
                break;
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled)
        finger(touch.id).focus.reset();
}

void Input::deliverTap(const Tap& tap) {
    for (const Handle<Node>& hit : hitList(tap.at))
        if (hit && hit->hasTapHandler() && hit->dispatchTap(tap))
            break;
}

void Input::step(RunTime) {
    // Handlers may press or release again (a drive script does); that waits for the next step.
    const std::vector<Gathered> events = std::move(gathered_);
    gathered_.clear();
    for (const Gathered& event : events) {
        deliver(event.touch);
        if (!event.tap)
            continue;
        Tap tap{event.touch.at, 1, event.touch.time};
        if (lastTap_ && lastTap_->numTaps == 1 && tap.time - lastTap_->time <= kDoubleTapGap &&
            distance(tap.at, lastTap_->at) <= kTapSlop)
            tap.numTaps = 2;
        lastTap_ = tap;
        deliverTap(tap);
    }
}

} // namespace engine
